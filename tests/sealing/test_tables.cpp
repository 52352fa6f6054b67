/*
 * Serves the known answers of the sealing tests from one JSON fixture, which is parsed anew on
 * each call; a missing group or value ends in an exception.
 */
#include "tests/sealing/test_tables.h"

#include <stdexcept>

#include "platform/json.h"
#include "tests/support/fixtures.h"

namespace keyfold {

std::string VectorText(std::string_view group, std::string_view name) {
    const Json::Document vectors = Json::Parse(AsText(ReadFixture("vectors.json"))).value();
    const Json::Value* values = Json::Find(vectors, group);
    if (values == nullptr)
        throw std::invalid_argument("no such group of vectors");
    return Json::FindString(*values, name).value();
}

Bytes VectorBytes(std::string_view group, std::string_view name) {
    return FromBase64(VectorText(group, name)).value();
}

SealingTables TestTables() {
    // The tables left out stay empty, so a blob made from these draws its own triples.
    return {.magic = VectorBytes("tables", "magic"), .mask_table = VectorBytes("tables", "maskTable")};
}

}  // namespace keyfold
