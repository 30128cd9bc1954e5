#pragma once
// Takes the protobuf schema of the network messages out of the loaded script set, so the loader
// never hands it out as a script, and keeps it until the scripts fetch it once.

#include <optional>
#include <string>
#include <unordered_map>

class ProtoHelper {
public:
    static ProtoHelper& Inst();

    // Without a script set (assets read straight from the project) nothing is stored.
    void Init(std::unordered_map<std::string, std::string>* scripts);
    void setProtoConfig(std::unordered_map<std::string, std::string>& dataDict);
    // The schema text on the first call after Init, nothing afterwards.
    static std::optional<std::string> GetProtoConfig();

    // The schema's key in the script set. Kept when the text is handed out, so a later load of
    // the scripts finds the schema again.
    std::string protoPath = "WorldSystem/Core/Configs/NetProto/netProto.proto";
    std::optional<std::string> protoData;
};
