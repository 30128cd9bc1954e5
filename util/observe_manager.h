#pragma once
// A process-wide hub of named notifications. Observers declare the names they listen to; plain
// listeners register per name. Observers hear a note before the listeners of its name. A note
// raised while another is being delivered is queued and goes out after it, oldest first.

#include <any>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "foundation/base/delegate.h"

namespace Notify {

// One notification: a name and its arguments.
class Notifaction {
public:
    Notifaction(std::string name_, std::vector<std::any> data_);

    const std::string& Name() const;
    void SetName(std::string name);
    std::vector<std::any>& Data();
    void SetData(std::vector<std::any> data);

    std::string m_sName;
    std::vector<std::any> m_data;
};

using NotifactionAction = Delegate<void(Notifaction&)>;

class IObservable {
public:
    virtual ~IObservable() = default;
    // Called while being registered, before joining the list.
    virtual void onInitial() = 0;
    // Called right after joining the list.
    virtual void onRegister() = 0;
    // Called while being removed, before leaving the list.
    virtual void onRemove() = 0;
    virtual void notificationHandler(Notifaction& note_) = 0;
    // The names listened to; null for none.
    virtual const std::vector<std::string>* GetlisteningNotifications() const = 0;
    virtual void SetlisteningNotifications(std::optional<std::vector<std::string>> notifications_) = 0;
};

class ObserveManager {
public:
    static ObserveManager& Instance();

    // Appends the callback to the name's list unless an equal one is there.
    static void AddListener(const std::string& mesName_, const NotifactionAction& callBack_);
    // Removes the first equal callback; the name's entry stays, possibly empty.
    static void RemoveListener(const std::string& mesName_, const NotifactionAction& callBack_);
    // Forgets the name with all its listeners.
    static void RemoveAllListener(const std::string& mesName_);
    // Delivers the note (null is ignored), or queues it while a delivery runs.
    static void BroadcastNotification(std::shared_ptr<Notifaction> note_);
    static void Broadcast(const std::string& notifactionName, std::vector<std::any> args);

    // The hub does not own its observers: one that goes away unregistered is skipped and dropped.
    void registerObserver(const std::shared_ptr<IObservable>& observer_);
    void removeObserver(const std::shared_ptr<IObservable>& observer_);

    ObserveManager(const ObserveManager&) = delete;
    ObserveManager& operator=(const ObserveManager&) = delete;

private:
    ObserveManager() = default;
    void Deliver(std::shared_ptr<Notifaction> note);
    void DeliverOne(Notifaction& note);
    std::vector<std::weak_ptr<IObservable>>::iterator FindObserver(const IObservable* observer);

    std::deque<std::shared_ptr<Notifaction>> _noteQueue;
    std::vector<std::weak_ptr<IObservable>> _observers;
    std::unordered_map<std::string, std::vector<NotifactionAction>> _listeners;
    bool _broadCasting = false;
};

}  // namespace Notify
