// What the scripts see of the drops: the coins and boxes they spawn, set up and send flying, and
// the constants the battle's end waits by.
#include "battle/presentation/drop_body.h"
#include "script/lua/script_binder.h"

// Registers three types with the script binder, so that Lua scripts can reach them by name. The
// timing, scale and range values of coins and boxes are bound as statics: a script that sets one
// changes it for the whole class, not for a single drop.
void DropCoin::BindScript(ScriptBinder& b) {
    b.Class<DropCoin>()
        .StaticField("clickTime", &DropCoin::clickTime)
        .StaticField("scaleTime", &DropCoin::scaleTime)
        .StaticField("scaleFactor", &DropCoin::scaleFactor)
        .StaticField("dropCoinTimes", &DropCoin::dropCoinTimes)
        .StaticField("dropRange", &DropCoin::dropRange)
        .StaticField("flyTime", &DropCoin::flyTime)
        .StaticField("FlyYPostion", &DropCoin::FlyYPostion)
        .Method("Init", &DropCoin::Init)
        .Method("Drop", &DropCoin::Drop)
        .Method("Fly", &DropCoin::Fly)
        .Method("DestroyCoin", &DropCoin::DestroyCoin);
}

// The quoted names are what scripts look up, so renaming a C++ member is harmless to them only
// while its string stays as it is.
void DropItemBox::BindScript(ScriptBinder& b) {
    b.Class<DropItemBox>()
        .StaticField("clickTime", &DropItemBox::clickTime)
        .StaticField("scaleTime", &DropItemBox::scaleTime)
        .StaticField("scaleFactor", &DropItemBox::scaleFactor)
        .StaticField("dropItemBoxTimes", &DropItemBox::dropItemBoxTimes)
        .StaticField("dropRange", &DropItemBox::dropRange)
        .StaticField("waitDisappearTime", &DropItemBox::waitDisappearTime)
        .Method("Init", &DropItemBox::Init)
        .Method("Drop", &DropItemBox::Drop)
        .Method("DestroyItemBox", &DropItemBox::DestroyItemBox);
}

// Bound as instance fields through member pointers, so each object keeps its own two values.
void UpDown::BindScript(ScriptBinder& b) {
    b.Class<UpDown>().Field("range", &UpDown::range).Field("duration", &UpDown::duration);
}
