#include "util/i_game.h"

void IGame::Start() {
    RW_PATCH(IGame, Start);
}

void IGame::Update() {
    RW_PATCH(IGame, Update);
}
