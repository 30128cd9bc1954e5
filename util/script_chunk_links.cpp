/*
 * Keeps the current runner in the slot for its type; Runner returns an owning pointer, so a
 * replaced runner survives while in use.
 */
#include "util/script_chunk_links.h"

#include <utility>

#include "util/link_slot.h"

void IScriptChunkRunner::DoString(std::string_view, std::string_view) {}

void ScriptChunkLinks::SetRunner(std::shared_ptr<IScriptChunkRunner> runner) {
    detail_link_slot::Install(std::move(runner));
}

std::shared_ptr<IScriptChunkRunner> ScriptChunkLinks::Runner() {
    return detail_link_slot::Slot<IScriptChunkRunner>();
}
