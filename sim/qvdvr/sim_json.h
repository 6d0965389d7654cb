// The stand-in device's JSON, on nlohmann::json: strict parsing of request texts
// (RFC 8259, values nested at most 64 deep) and the compact form a device answers with
// (no white space, object members in ascending byte order of their names, which the
// library's std::map objects keep). Independent of the library's JSON code, so that the
// two check each other.
#ifndef QVSIM_SIM_JSON_H
#define QVSIM_SIM_JSON_H

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace qvsim {
namespace js {

using Value = nlohmann::json;

// The member of an object, or null (also for a value that is no object).
const Value* get(const Value& v, const std::string& key);
// An integer member (a real with an integral value counts), false otherwise.
bool get_int(const Value& v, const std::string& key, int64_t* out);
bool get_string(const Value& v, const std::string& key, std::string* out);

// False, leaving *out as it was, for anything that is not exactly one JSON value
// (surrounding white space allowed).
bool parse(const std::string& text, Value* out);
std::string write(const Value& v);

}  // namespace js
}  // namespace qvsim

#endif  // QVSIM_SIM_JSON_H
