#pragma once
// The form a spawner (a skill row) gives its buffs, parsed once per form record and shared by every
// buff spawned with it, so that a buff does not copy the form's row and column lists at each spawn.

#include <memory>

#include "battle/targeting/form_type.h"

class TDSkillForm;

namespace BuffSpawnForm {

// The parse of `form` (null: the default form's parse), kept per thread by the record's id for the
// life of the thread: records are never changed in place and ids are never reused, so a kept parse
// is the one a parse would give. A parse that throws is not kept (the exception passes on). The
// caller asks only while no hook replaces the form parse (see BuffRowRules::Of).
std::shared_ptr<const FormType> Of(const TDSkillForm* form);

}  // namespace BuffSpawnForm
