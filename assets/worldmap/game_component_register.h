#pragma once
// The world map's register of an element's component callbacks, one list per lifecycle step, each
// list taken from the shared list pool when first used and given back when the register is
// recycled for its next element. Main thread.

#include <array>
#include <cstddef>
#include <functional>
#include <vector>

using GameComponentCallback = std::function<void()>;

enum class GameComponentStep : std::size_t { Update, Wake, Start, Destroy, Enable, Disable, Init, Recycle };

class IGameComponentRegister {
public:
    virtual ~IGameComponentRegister() = default;
    // The step's list (taken from the list pool on first use).
    virtual std::vector<GameComponentCallback>& List(GameComponentStep step) = 0;
    virtual void SceneRecycle() = 0;
};

class GameComponentRegister : public IGameComponentRegister {
public:
    static constexpr std::size_t StepCount = 8;

    GameComponentRegister() = default;
    ~GameComponentRegister() override;
    GameComponentRegister(const GameComponentRegister&) = delete;
    GameComponentRegister& operator=(const GameComponentRegister&) = delete;

    std::vector<GameComponentCallback>& List(GameComponentStep step) override;
    // Gives the eight lists back to the list pool (emptied there).
    void SceneRecycle() override;
    // Lists held now (tests).
    std::size_t HeldLists() const;

private:
    std::array<std::vector<GameComponentCallback>*, StepCount> m_lists{};
};
