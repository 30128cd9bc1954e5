#pragma once
// The window framework's neighbours above it, reached through interfaces registered at start-up
// (each with a neutral base, a setter where null resets, and an accessor that is never null):
// the busy indicator of the controls, the guide's id collectors on window templates and the
// guide's tag, and the click sound of the audio.

#include <memory>
#include <string>

// The busy indicator (UILoading.Instance, a control): the base never shows.
class IBusyIndicator {
public:
    virtual ~IBusyIndicator() = default;
    virtual void Show();
    virtual void Hide();
    virtual bool IsShowing() const;
};

// A guide-id collector on a window template (YindaoCollect): the ids text it contributes.
class IGuideCollect {
public:
    virtual ~IGuideCollect() = default;
    virtual std::string getCollectIds() const = 0;

protected:
    IGuideCollect() = default;
    IGuideCollect(const IGuideCollect&) = default;
    IGuideCollect& operator=(const IGuideCollect&) = default;
};

// A guide tag on a control (YindaoTag): the tag text the guide finds it by.
class IGuideTag {
public:
    virtual ~IGuideTag() = default;
    virtual std::string Tag() const = 0;

protected:
    IGuideTag() = default;
    IGuideTag(const IGuideTag&) = default;
    IGuideTag& operator=(const IGuideTag&) = default;
};

// The click sound of buttons (the audio's PlayClick): the base plays nothing.
class IAudioPlayClick {
public:
    virtual ~IAudioPlayClick() = default;
    virtual void PlayClick();
};

class UILinks {
public:
    UILinks() = delete;

    static void SetBusyIndicator(std::shared_ptr<IBusyIndicator> indicator);
    static IBusyIndicator& BusyIndicator();
    static void SetAudioPlayClick(std::shared_ptr<IAudioPlayClick> click);
    static IAudioPlayClick& AudioPlayClick();
};
