/*
 * Fits the texture to the screen at start, and again on every resolution change until disposal.
 */
#include "app/screens/AttachToUITexture.h"

#include "ui/ScreenInfo.h"
#include "ui/layout/ScreenFitters.h"
#include "widgets/WidgetTexture.h"

void AttachToUITexture::OnStart() {
    mSubscriptions.Add(kResolutionChangeEvent, {this, &AttachToUITexture::Cover});
    Cover();
}

void AttachToUITexture::Cover() { SetWidgetSizeByScreenScale::CoverScreen(*tex); }
