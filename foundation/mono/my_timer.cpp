/*
 * Accumulates the time handed to Update and, once it passes the interval, fires one of two
 * callbacks, chosen by m_callBackArgNum. SetDelay and ResetDelay arm the timer, and a one-shot
 * disarms itself as it fires. Pause and real time are only stored here; Update consults neither.
 * TimerManager's callback index is left on Delete or, failing that, on destruction.
 */
#include "foundation/mono/my_timer.h"

#include <charconv>

#include "foundation/mono/timer_manager.h"
#include "foundation/patch/patch_hook.h"

namespace {

// Float text as the runtime writes it: general form, at most 7 significant digits.
std::string FloatText(float v) {
    // Catches negative zero too, which to_chars would write as "-0".
    if (v == 0.0f) return "0";
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 7);
    std::string s(buf, ec == std::errc() ? end : buf);
    // The exponent mark becomes upper case: 1e10f gives "1E+10".
    for (char& c : s)
        if (c == 'e') c = 'E';
    return s;
}

const char* BoolText(bool v) {
    return v ? "True" : "False";
}

}  // namespace

MyTimer::MyTimer(const TimerCallBack& callback, float interval, bool _repeat, bool real_time)
    : m_repeat(_repeat),
      m_interval(interval),
      real_time(real_time),
      m_callback(callback),
      m_callBackArgNum(0) {
    RW_PATCH_CTOR(MyTimer, callback, interval, _repeat, real_time);
}

MyTimer::MyTimer(const TimerCallBack1& callback, float interval, bool _repeat, const std::any& arg,
                 bool real_time)
    : m_repeat(_repeat),
      m_interval(interval),
      real_time(real_time),
      m_callback1(callback),
      m_callBackArgNum(1),
      arg1(arg) {
    RW_PATCH_CTOR_OVERLOAD(MyTimer, 1, callback, interval, _repeat, arg, real_time);
}

MyTimer::~MyTimer() {
    if (m_indexed) TimerManager::Unindex(*this);
}

bool MyTimer::RealTime() const {
    RW_PATCH(MyTimer, RealTime);
    return real_time;
}

bool MyTimer::Pause() const {
    RW_PATCH(MyTimer, Pause);
    return m_pause;
}

void MyTimer::SetPause(bool value) {
    RW_PATCH(MyTimer, SetPause, value);
    m_pause = value;
}

int MyTimer::CakkBackArgNum() const {
    RW_PATCH(MyTimer, CakkBackArgNum);
    return m_callBackArgNum;
}

void MyTimer::SetCakkBackArgNum(int value) {
    RW_PATCH(MyTimer, SetCakkBackArgNum, value);
    // Selects which callback Update and isMissing look at; with a value other than 0 or 1 the
    // timer still counts but calls nothing.
    m_callBackArgNum = value;
}

const TimerCallBack& MyTimer::CallBack() const {
    RW_PATCH(MyTimer, CallBack);
    return m_callback;
}

const TimerCallBack1& MyTimer::CallBack1() const {
    RW_PATCH(MyTimer, CallBack1);
    return m_callback1;
}

void MyTimer::SetRepeat(bool value) {
    RW_PATCH(MyTimer, SetRepeat, value);
    m_repeat = value;
}

bool MyTimer::Enable() const {
    RW_PATCH(MyTimer, Enable);
    return m_enable;
}

void MyTimer::SetEnable(bool value) {
    RW_PATCH(MyTimer, SetEnable, value);
    m_enable = value;
}

void MyTimer::SetDelay(float delay, bool real_time) {
    RW_PATCH(MyTimer, SetDelay, delay, real_time);
    m_elapsed = 0.0f;
    m_interval = delay;
    m_enable = true;
    this->real_time = real_time;
}

void MyTimer::ResetDelay(float delay, bool real_time) {
    RW_PATCH(MyTimer, ResetDelay, delay, real_time);
    // m_elapsed stays: with 3 s gathered and a new delay of 2, the next Update fires, whereas
    // SetDelay would wait for more than 2 s again.
    m_interval = delay;
    m_enable = true;
    this->real_time = real_time;
}

bool MyTimer::isMissing() const {
    RW_PATCH(MyTimer, isMissing);
    switch (m_callBackArgNum) {
        case 0:
            return !m_callback || m_callback.IsMissing();
        case 1:
            return !m_callback1 || m_callback1.IsMissing();
        default:
            return false;
    }
}

void MyTimer::Update(float time) {
    RW_PATCH(MyTimer, Update, time);
    // Unlike isMissing, an empty callback does not count as gone here: such a timer runs out
    // normally and calls nothing.
    const bool gone = (m_callBackArgNum == 0 && m_callback && m_callback.IsMissing()) ||
                      (m_callBackArgNum == 1 && m_callback1 && m_callback1.IsMissing());
    if (gone) {
        m_enable = false;
        return;
    }
    // Time gathers even while disabled, so SetEnable(true) may lead to a firing on the next
    // Update. The comparison is strict: with interval 1 and steps of 0.5, the second step reaches
    // 1.0 and waits, the third fires at 1.5.
    m_elapsed += time;
    if (!m_enable || !(m_elapsed > m_interval)) return;
    if (m_repeat) {
        m_elapsed = 0.0f;  // the excess over the interval is dropped
    } else {
        // Disarmed before the call, so a SetDelay made inside the callback stays in force.
        m_enable = false;
    }
    // Called through a copy: the callback may stop or re-arm this very timer.
    if (m_callBackArgNum == 0) {
        if (TimerCallBack callback = m_callback) callback();
    } else if (m_callBackArgNum == 1) {
        if (TimerCallBack1 callback = m_callback1) callback(arg1);
    }
}

void MyTimer::Delete() {
    RW_PATCH(MyTimer, Delete);
    // Done while the callbacks are still set; they are emptied only afterwards.
    if (m_indexed) TimerManager::Unindex(*this);
    m_callback = nullptr;
    if (m_callback1) {
        // Dropping the callback and the argument releases what they hold of the script runtime.
        m_callback1 = nullptr;
        arg1.reset();
    }
}

std::string MyTimer::Log() const {
    RW_PATCH(MyTimer, Log);
    std::string text = std::string("repeat:") + BoolText(m_repeat) + ",interval:" + FloatText(m_interval) +
                       ",elapsed:" + FloatText(m_elapsed) + "\n";
    // Only the callback without argument adds its text.
    if (m_callback.IsOwnedCallable()) text += m_callback.Describe();
    return text;
}
