// ProtoHelper, GameProtoUtil, the server positions and the engine's Vector3 as the scripts use them.
#include "net/proto/game_proto_util.h"
#include "net/proto/position_2d.h"
#include "net/proto/proto_helper.h"
#include "platform/math/vector3.h"
#include "script/bindings/script_bindings.h"
#include "script/lua/lua_value.h"
#include "script/lua/script_binder.h"

namespace ScriptBindings {

void BindProto(ScriptBinder& b) {
    b.Class<engine::Vector3>()
        .Constructor<>()
        .Constructor<float, float, float>()
        .Field("x", &engine::Vector3::x)
        .Field("y", &engine::Vector3::y)
        .Field("z", &engine::Vector3::z);
    b.Class<Position2D>().Constructor<>().Field("x", &Position2D::x).Field("y", &Position2D::y);
    b.Class<ArgpPosition2D>().Constructor<>().Field("x", &ArgpPosition2D::x).Field("y", &ArgpPosition2D::y);

    b.Class<ProtoHelper>()
        .Static("Inst", &ProtoHelper::Inst)
        // The schema text once after a load of the scripts, nil afterwards.
        .Static("GetProtoConfig", &ProtoHelper::GetProtoConfig)
        .Field("protoPath", &ProtoHelper::protoPath);

    b.Class<GameProtoUtil>()
        .Static("ToVector3", static_cast<engine::Vector3 (*)(const Position2D&)>(&GameProtoUtil::ToVector3))
        .Static("ToVector3",
                static_cast<engine::Vector3 (*)(const ArgpPosition2D&)>(&GameProtoUtil::ToVector3))
        .Static("ToArgpPosition", &GameProtoUtil::ToArgpPosition);
}

}  // namespace ScriptBindings
