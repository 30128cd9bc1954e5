#pragma once
// A terrain part's messages to the scripts: entering and leaving its block and asking for its
// data, each sent with the part's 1-based index (-1 sends nothing).

#include <cstdint>

class IMapNetData {
public:
    virtual ~IMapNetData() = default;
    virtual void GetData() = 0;
    virtual void EnterMapBlock() = 0;
    virtual void SendMessage(bool isForce) = 0;
    virtual void LeaveMapBlock() = 0;
};

class MapNetData : public IMapNetData {
public:
    void GetData() override {}
    void EnterMapBlock() override;
    // 10003 when forced, else 10004.
    void SendMessage(bool isForce) override;
    void LeaveMapBlock() override;

    std::int32_t Index = -1;
};
