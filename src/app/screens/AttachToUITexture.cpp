#include "app/screens/AttachToUITexture.h"

#include "ui/layout/ScreenFitters.h"
#include "widgets/WidgetTexture.h"

void AttachToUITexture::OnStart() {
    mSubscriptions.Add("Key_ResolutionChange", {this, &AttachToUITexture::Cover});
    Cover();
}

void AttachToUITexture::Cover() { SetWidgetSizeByScreenScale::CoverScreen(*tex); }
