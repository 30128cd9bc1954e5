#include "net/proto/proto_helper.h"

#include "foundation/patch/patch_hook.h"
#include "platform/base/debug_log.h"

ProtoHelper& ProtoHelper::Inst() {
    RW_PATCH_STATIC(ProtoHelper, Inst);
    static ProtoHelper instance;
    return instance;
}

void ProtoHelper::Init(std::unordered_map<std::string, std::string>* scripts) {
    RW_PATCH(ProtoHelper, Init, scripts);
    if (scripts) setProtoConfig(*scripts);
}

void ProtoHelper::setProtoConfig(std::unordered_map<std::string, std::string>& dataDict) {
    RW_PATCH(ProtoHelper, setProtoConfig, dataDict);
    const auto it = dataDict.find(protoPath);
    if (it == dataDict.end()) {
        engine::Debug::LogError("没有找到lua文件：");
        return;
    }
    protoData = std::move(it->second);
    dataDict.erase(it);
}

std::optional<std::string> ProtoHelper::GetProtoConfig() {
    RW_PATCH_STATIC(ProtoHelper, GetProtoConfig);
    ProtoHelper& inst = Inst();
    std::optional<std::string> text = std::move(inst.protoData);
    inst.protoData.reset();
    return text;
}
