/*
 * Links an instance and its template record both ways: the component shares ownership of the
 * record, while the record's destroys set holds a plain pointer back. Whatever ends the link must
 * therefore take the component out of the set, or the pointer would dangle.
 */
#include "assets/go_res_cache_destroy.h"

#include "assets/re_load_game_object.h"
#include "foundation/patch/patch_hook.h"

const char* ReLoadClassifyName(ReLoadClassify value) {
    switch (value) {
        case ReLoadClassify::PermanentCache:
            return "PermanentCache";
        case ReLoadClassify::TemporaryCache:
            return "TemporaryCache";
        case ReLoadClassify::PreDieCache:
            return "PreDieCache";
        case ReLoadClassify::QuixTemporaryCache:
            return "QuixTemporaryCache";
        case ReLoadClassify::SpecifyTemplateCache:
            return "SpecifyTemplateCache";
    }
    return "";
}

GoResCacheDestroy::~GoResCacheDestroy() {
    // A component freed without its destroy callback (never woken) still leaves its record.
    if (reLoadGameObject) reLoadGameObject->destroys.erase(this);
}

void GoResCacheDestroy::AddCache(const std::shared_ptr<ReLoadGameObject>& record) {
    RW_PATCH(GoResCacheDestroy, AddCache, record);
    // Leaves the old set while the old record is still known; adding the same record again just
    // erases and reinserts.
    if (reLoadGameObject) reLoadGameObject->destroys.erase(this);
    reLoadGameObject = record;
    if (record) record->destroys.insert(this);
}

void GoResCacheDestroy::RemoveCache(const std::shared_ptr<ReLoadGameObject>& record) {
    RW_PATCH(GoResCacheDestroy, RemoveCache, record);
    if (!reLoadGameObject) return;
    reLoadGameObject->destroys.erase(this);
    reLoadGameObject.reset();
}

void GoResCacheDestroy::OnDestroy() {
    RW_PATCH(GoResCacheDestroy, OnDestroy);
    // The argument refers to the very member RemoveCache resets, so it turns null during the call.
    // The destructor then finds no record.
    RemoveCache(reLoadGameObject);
}
