#include "util/observe_manager.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "foundation/patch/patch_hook.h"
#include "platform/base/debug_log.h"
#include "util/p.h"

namespace Notify {

namespace {

// Reports a handler or listener that threw; the delivery goes on with the next one.
void ReportFailure(const std::string& who, const std::string& noteName, std::exception_ptr error) {
    std::string what = "unknown exception";
    try {
        std::rethrow_exception(std::move(error));
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    P::LogError("ObserveManager: " + who + " of \"" + noteName + "\" failed: " + what);
}

}  // namespace

Notifaction::Notifaction(std::string name_, std::vector<std::any> data_)
    : m_sName(name_), m_data(data_) {  // copies: the constructor's hook still sees its arguments
    RW_PATCH_CTOR(Notifaction, name_, data_);
}

const std::string& Notifaction::Name() const {
    RW_PATCH(Notifaction, Name);
    return m_sName;
}

void Notifaction::SetName(std::string name) {
    RW_PATCH(Notifaction, SetName, name);
    m_sName = std::move(name);
}

std::vector<std::any>& Notifaction::Data() {
    RW_PATCH(Notifaction, Data);
    return m_data;
}

void Notifaction::SetData(std::vector<std::any> data) {
    RW_PATCH(Notifaction, SetData, data);
    m_data = std::move(data);
}

ObserveManager& ObserveManager::Instance() {
    RW_PATCH_STATIC(ObserveManager, Instance);
    static ObserveManager instance;
    return instance;
}

void ObserveManager::AddListener(const std::string& mesName_, const NotifactionAction& callBack_) {
    RW_PATCH_STATIC(ObserveManager, AddListener, mesName_, callBack_);
    auto& list = Instance()._listeners[mesName_];
    if (std::find(list.begin(), list.end(), callBack_) == list.end()) list.push_back(callBack_);
}

void ObserveManager::RemoveListener(const std::string& mesName_, const NotifactionAction& callBack_) {
    RW_PATCH_STATIC(ObserveManager, RemoveListener, mesName_, callBack_);
    auto& listeners = Instance()._listeners;
    auto entry = listeners.find(mesName_);
    if (entry == listeners.end()) return;
    auto& list = entry->second;
    if (auto it = std::find(list.begin(), list.end(), callBack_); it != list.end()) list.erase(it);
}

void ObserveManager::RemoveAllListener(const std::string& mesName_) {
    RW_PATCH_STATIC(ObserveManager, RemoveAllListener, mesName_);
    Instance()._listeners.erase(mesName_);
}

void ObserveManager::BroadcastNotification(std::shared_ptr<Notifaction> note_) {
    RW_PATCH_STATIC(ObserveManager, BroadcastNotification, note_);
    Instance().Deliver(std::move(note_));
}

void ObserveManager::Broadcast(const std::string& notifactionName, std::vector<std::any> args) {
    RW_PATCH_STATIC(ObserveManager, Broadcast, notifactionName, args);
    Instance().Deliver(std::make_shared<Notifaction>(notifactionName, std::move(args)));
}

std::vector<std::weak_ptr<IObservable>>::iterator ObserveManager::FindObserver(const IObservable* observer) {
    return std::find_if(
        _observers.begin(), _observers.end(),
        [observer](const std::weak_ptr<IObservable>& held) { return held.lock().get() == observer; });
}

void ObserveManager::registerObserver(const std::shared_ptr<IObservable>& observer_) {
    RW_PATCH(ObserveManager, registerObserver, observer_);
    if (!observer_) return;
    if (FindObserver(observer_.get()) != _observers.end()) {
        engine::Debug::Log("无法注册重复的IObservable");
        return;
    }
    observer_->onInitial();
    std::erase_if(_observers, [](const std::weak_ptr<IObservable>& held) { return held.expired(); });
    _observers.push_back(observer_);
    observer_->onRegister();
}

void ObserveManager::removeObserver(const std::shared_ptr<IObservable>& observer_) {
    RW_PATCH(ObserveManager, removeObserver, observer_);
    if (!observer_ || FindObserver(observer_.get()) == _observers.end()) return;
    observer_->onRemove();
    // onRemove may have changed the list: look again.
    if (auto it = FindObserver(observer_.get()); it != _observers.end()) _observers.erase(it);
}

void ObserveManager::Deliver(std::shared_ptr<Notifaction> note) {
    if (!note) return;
    if (_broadCasting) {
        _noteQueue.push_back(std::move(note));
        return;
    }
    while (note) {
        {
            // Cleared however the delivery ends, so later notes are never queued forever.
            struct Broadcasting {
                bool& flag;
                explicit Broadcasting(bool& f) : flag(f) { flag = true; }
                ~Broadcasting() { flag = false; }
            } broadcasting(_broadCasting);
            DeliverOne(*note);
        }
        note.reset();
        if (!_noteQueue.empty()) {
            note = std::move(_noteQueue.front());
            _noteQueue.pop_front();
        }
    }
}

void ObserveManager::DeliverOne(Notifaction& note) {
    // Copies: observers and listeners added or removed meanwhile are seen by the next delivery.
    std::vector<std::shared_ptr<IObservable>> observers;
    observers.reserve(_observers.size());
    for (const auto& held : _observers) {
        if (auto observer = held.lock()) observers.push_back(std::move(observer));
    }
    for (const auto& observer : observers) {
        try {
            const std::vector<std::string>* names = observer->GetlisteningNotifications();
            if (names && std::find(names->begin(), names->end(), note.m_sName) != names->end()) {
                observer->notificationHandler(note);
            }
        } catch (...) {
            ReportFailure("observer", note.m_sName, std::current_exception());
        }
    }
    auto entry = _listeners.find(note.m_sName);
    if (entry == _listeners.end()) return;
    const std::vector<NotifactionAction> listeners = entry->second;
    for (const auto& listener : listeners) {
        if (!listener || listener.IsMissing()) continue;
        try {
            listener(note);
        } catch (...) {
            ReportFailure("listener", note.m_sName, std::current_exception());
        }
    }
}

}  // namespace Notify
