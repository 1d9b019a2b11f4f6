// The seven shapes in which a skill lays out its missiles.

#include "base/Numbers.h"
#include "combat/skills/casting/SkillCast.h"
#include "core/GameUtils.h"

namespace {

// In the server's measure of angles, 16 directions make a quarter turn.
constexpr int32_t kDirections = 64;
constexpr int32_t kFullTurn = 360;

float InWorldUnits(int32_t length) { return GameUtils::ServerToEnginePosition(length); }

/// One cast's missiles, numbered in the order in which they are launched.
class Volley {
public:
    // Needs a cast with a filled `refSkill`, since the members below read it at once.
    explicit Volley(const MissileGenerateInfo& cast) : mCast(cast), mMissile(cast.Clone()) {}

    // The missiles share one place and facing, and only their waiting times can differ.
    void CastFixed() {
        for (int32_t index = 0; index < mCount; ++index) Launch({}, mCast.vDirection);
    }

    void CastLine() {
        const Vector3 step = mCast.vDirection * kForward * Spacing();
        // Counting from 1 puts the first missile one step ahead of the start: three with a spacing
        // of 2 stand at 2, 4 and 6.
        for (int32_t index = 1; index <= mCount; ++index) Launch(step * static_cast<float>(index), mCast.vDirection);
    }

    void CastWall() {
        const Vector3 step = mCast.vDirection * kRight * Spacing();
        // Centres the row on the start: four missiles with a spacing of 2 stand at -3, -1, 1 and 3
        // along the caster's right.
        const float middle = static_cast<float>(mCount - 1) / 2;
        for (int32_t index = 0; index < mCount; ++index)
            Launch(step * (static_cast<float>(index) - middle), mCast.vDirection);
    }

    void CastSpread() {
        // Replaces only the missile's record; the start, facing and wait are still read from
        // `mCast`.
        DropTarget();
        const int32_t gap = mSkill.GetValue2();
        for (int32_t index = 0; index < mCount; ++index) {
            // The server's directions count to the left.
            const int32_t offset = (gap * (1 - mCount) + 2 * gap * index) / 2;
            // Three missiles with a gap of 4 have offsets -4, 0 and 4, which turn them by 382.5,
            // 360 and 337.5 degrees: one to each side by 22.5 and one straight ahead. The division
            // above drops halves towards zero, so two with a gap of 3 get -1 and 1.
            LaunchOutwards(static_cast<float>(kDirections - offset) * kFullTurn / kDirections);
        }
    }

    void CastCircle() {
        DropTarget();
        for (int32_t index = 0; index < mCount; ++index) {
            // Multiplied before dividing, so the rounding does not add up: the last of seven
            // stands at 2160 / 7 = 308 degrees, not at 6 * 51 = 306.
            const int32_t wholeDegrees = index * kFullTurn / mCount;
            LaunchOutwards(static_cast<float>(wholeDegrees));
        }
    }

    void CastZone() {
        DropTarget();
        // Here the count is the missiles along one side. With a cell of 10 and a count of 3, the
        // bounds are -10 and 14, giving -10, 0 and 10 on both axes and nine missiles.
        const int32_t from = (Cell() * (1 - mCount) - 1) / 2;
        const int32_t to = (Cell() * mCount - 1) / 2;
        for (int32_t z = from; z <= to; z += Cell())
            for (int32_t x = from; x <= to; x += Cell()) LaunchOnGrid(x, z);
    }

    void CastRound() {
        DropTarget();
        // Here the count is a diameter in cells. A count of 5 gives 6, and rows -2 to 2 with half
        // widths 1, 2, 2, 2 and 1, so 21 missiles. The outermost row squared never exceeds this
        // value, which keeps the root real.
        const int32_t squaredRadius = mCount * mCount / 4;
        for (int32_t row = -mCount / 2; row <= mCount / 2; ++row) {
            const int32_t halfWidth = ToInt(std::sqrt(squaredRadius - row * row));
            for (int32_t column = -halfWidth; column <= halfWidth; ++column)
                LaunchOnGrid(column * Cell(), row * Cell());
        }
    }

private:
    float Spacing() const { return InWorldUnits(mSkill.GetValue1()); }
    // At least 1, because a step of zero would keep the loops of `CastZone` from ending.
    int32_t Cell() const { return std::max(mSkill.GetValue1(), 1); }

    /// The missiles of an area follow nobody, and their skill is looked up again among the launcher's.
    void DropTarget() { mMissile = MissileGenerateInfo(mCast.nSkillId, mCast.nNpcId, mCast.nSkillLevel); }

    void Launch(Vector3 offset, Quaternion facing) {
        mMissile.vSrcPos = mCast.vSrcPos + offset;
        mMissile.vDirection = facing;
        // The launch number picks each missile's own delay, which is added to the wait of the
        // whole cast.
        mMissile.nWaitTime = mCast.nWaitTime + mSkill.GetMissileGenerateTime(mLaunched++, mCast.nNpcId);
        SkillCast::CreateMissile(mMissile);
    }

    void LaunchOutwards(float turn) {
        const Quaternion facing = mCast.vDirection * AngleAxis(turn, kUp);
        // The place and the facing turn together, so each missile starts one spacing out and
        // points away from the centre.
        Launch(facing * kForward * Spacing(), facing);
    }

    /// Along the world's axes, in server units.
    void LaunchOnGrid(int32_t x, int32_t z) { Launch({InWorldUnits(x), 0, InWorldUnits(z)}, Quaternion()); }

    // Held by reference, so the cast must outlive the volley. The order of these members matters:
    // `mSkill` is read from `mCast`, and `mCount` from `mSkill`.
    const MissileGenerateInfo& mCast;
    const FightSkill& mSkill = *mCast.refSkill;
    const int32_t mCount = mSkill.GetChildSkillNum();
    MissileGenerateInfo mMissile;
    int32_t mLaunched = 0;
};

}  // namespace

void SkillCast::LayOutMissiles(const MissileGenerateInfo& info) {
    using enum KE_SKILL_FORM;
    // Made anew for each cast, so the launch numbers start from 0.
    Volley volley(info);
    switch (info.refSkill->GetSkillForm()) {
        case emKSKILL_MF_FIXED: return volley.CastFixed();
        case emKSKILL_MF_LINE: return volley.CastLine();
        case emKSKILL_MF_WALL: return volley.CastWall();
        case emKSKILL_MF_SPREAD: return volley.CastSpread();
        case emKSKILL_MF_CIRCLE: return volley.CastCircle();
        case emKSKILL_MF_ZONESQUARE: return volley.CastZone();
        case emKSKILL_MF_ZONEROUND: return volley.CastRound();
        default: return;
    }
}
