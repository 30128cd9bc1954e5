#pragma once
// A task of the start-up sequence's preload step: started once, then polled until it is ready.

class PreloadInterFace {
public:
    virtual ~PreloadInterFace() = default;

    virtual bool IsReady() const = 0;
    virtual void StartLoad() = 0;

protected:
    PreloadInterFace() = default;
    PreloadInterFace(const PreloadInterFace&) = default;
    PreloadInterFace& operator=(const PreloadInterFace&) = default;
};
