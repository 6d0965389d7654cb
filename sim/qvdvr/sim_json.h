// A small JSON value for the stand-in device's configuration store: strict parsing
// of request texts (RFC 8259, nesting at most 64 deep) and the compact form a device
// answers with (no white space, object members in ascending byte order of their
// names). Independent of the library's JSON code, so that the two check each other.
#ifndef QVSIM_SIM_JSON_H
#define QVSIM_SIM_JSON_H

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace qvsim {
namespace js {

struct Value {
  enum Kind { kNull, kBool, kInt, kReal, kString, kArray, kObject };
  Kind kind = kNull;
  bool b = false;
  int64_t i = 0;
  double d = 0.0;
  std::string s;
  std::vector<Value> a;
  std::map<std::string, Value> o;

  static Value object() {
    Value v;
    v.kind = kObject;
    return v;
  }
  bool is_object() const { return kind == kObject; }
  // The member of an object, or null (also for a value that is no object).
  const Value* get(const std::string& key) const;
  // An integer member (a real with an integral value counts), false otherwise.
  bool get_int(const std::string& key, int64_t* out) const;
  bool get_string(const std::string& key, std::string* out) const;
};

// False for anything that is not exactly one JSON value (surrounding white space
// allowed).
bool parse(const std::string& text, Value* out);
std::string write(const Value& v);

}  // namespace js
}  // namespace qvsim

#endif  // QVSIM_SIM_JSON_H
