/*
 * Both calls move their argument into the task's closure, so the worker reads its own captured
 * object after the caller has returned.
 */
#include "util/json_mapper_extend.h"

#include "foundation/patch/patch_hook.h"

JsonTask<Rw::Reflection::Value> JsonMapperExtend::AsyToObject(std::string jsonStr) {
    RW_PATCH_STATIC(JsonMapperExtend, AsyToObject, jsonStr);
    return JsonTask<Rw::Reflection::Value>::Run(
        [jsonStr = std::move(jsonStr)] { return Rw::Tool::JsonToValue(jsonStr); });
}

JsonTask<std::string> JsonMapperExtend::AsyToJson(Rw::Reflection::Value obj) {
    RW_PATCH_STATIC(JsonMapperExtend, AsyToJson, obj);
    // An exception from ValueToJson is kept as the task's error.
    return JsonTask<std::string>::Run([obj = std::move(obj)] { return Rw::Tool::ValueToJson(obj); });
}
