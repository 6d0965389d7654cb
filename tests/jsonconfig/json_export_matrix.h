// What the export tables' tests share: guarded record buffers, the device's stored
// document of a row, the requests a row's entry makes its exports send, and the checks
// run over every export of a table (a row type with label, entry, size, channel, get,
// set and mutate_offset): the table against the registry, exact Get requests, set
// round trips, bad handles, null records, refusals, the malformed-document matrix
// generated from the entry's rows, and counts above an array's capacity.
#ifndef QV_TESTS_JSONCONFIG_JSON_EXPORT_MATRIX_H
#define QV_TESTS_JSONCONFIG_JSON_EXPORT_MATRIX_H

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "json_channel_fixture.h"
#include "jsonconfig/codec_kit.h"
#include "jsonconfig/json_access.h"

namespace export_matrix {

constexpr uint32_t kSentinel = 0x0BADC0DEu;
constexpr size_t kGuard = 64;
constexpr unsigned char kFill = 0x5A;

inline uint32_t BufferOf(const qvjson::ConfigEntry& e) { return e.buffer_size != 0 ? e.buffer_size : 16384; }

// The "Request" object of a request text, without the closing brace and line feed.
inline std::string RequestOf(const std::string& text) {
  Json::Value v;
  if (!qvjson::ParseText(text.c_str(), &v) || !v.isObject()) return "";
  Json::Value only(Json::objectValue);
  only["Request"] = v["Request"];
  const std::string out = qvjson::WriteCompact(only);
  return out.substr(0, out.size() - 2);
}

inline std::vector<unsigned char> Buffer(size_t size, unsigned char b = kFill) {
  return std::vector<unsigned char>(size + kGuard, b);
}
inline bool AllBytes(const std::vector<unsigned char>& v, unsigned char b) {
  for (unsigned char c : v)
    if (c != b) return false;
  return true;
}
inline bool GuardIntact(const std::vector<unsigned char>& v, size_t size) {
  for (size_t i = size; i < v.size(); ++i)
    if (v[i] != kFill) return false;
  return true;
}

// The request text an entry's Get sends on a channel: "Channel" when the entry hands
// the Get core the channel, then "Name" and "OperateType", then `tail` (the members
// that sort after them, each with its leading comma).
inline std::string GetRequest(const qvjson::ConfigEntry& e, int32_t channel, const std::string& tail = "") {
  std::string members;
  if (e.get.extra == qvjson::GetExtra::kChannel) members += "\"Channel\":" + std::to_string(channel) + ",";
  members += "\"Name\":\"" + std::string(e.name) + "\",\"OperateType\":\"GetConfig\"" + tail;
  return "{\"Request\":{" + members + "}}\n";
}

// The "Request" object an entry's Set sends on a channel (as RequestOf gives it):
// "Channel" when the entry's Set takes the channel and it is not -1, then "Name" and
// "OperateType" (`operate`), then `tail`.
inline std::string SetRequest(const qvjson::ConfigEntry& e, int32_t channel, const char* operate = "SetConfig",
                              const std::string& tail = "") {
  std::string members;
  if (e.set.channel == qvjson::Arg::kArgument && channel != -1) {
    members += "\"Channel\":" + std::to_string(channel) + ",";
  }
  members += "\"Name\":\"" + std::string(e.name) + "\",\"OperateType\":\"" + operate + "\"" + tail;
  return "{\"Request\":{" + members + "}";
}

// The rows go through every one of the entries and through no other; each entry's
// codec holds to its record and its "Name" is registered.
template <class Row>
void ExpectRowsCoverEntries(const std::vector<Row>& rows, const std::vector<const qvjson::ConfigEntry*>& entries) {
  std::set<const qvjson::ConfigEntry*> covered;
  for (const Row& r : rows) covered.insert(r.entry);
  for (const qvjson::ConfigEntry* e : entries) {
    EXPECT_TRUE(covered.count(e)) << e->name;
    std::string problem;
    EXPECT_TRUE(qvjson::CheckCodec(*e->codec, &problem)) << problem;
    EXPECT_NE(qvjson::FindConfig(e->name), nullptr) << e->name;
  }
  EXPECT_EQ(entries.size(), covered.size());
}

// The device's own document of a row: the row's channel, else the channel-less one.
template <class Row>
std::string StoredDoc(qvsim::DeviceId device, const Row& r) {
  std::string doc = qvsim::json_config(device, r.entry->name, r.channel);
  if (doc.empty()) doc = qvsim::json_config(device, r.entry->name, -1);
  return doc;
}

struct Step {
  std::string key;
  int index = -1;
};
struct Target {
  std::vector<Step> path;
  qvjson::Shape shape;
  bool real;
  std::string what;
};

// Every member of a document that a parse row reads, with the first element of arrays.
inline void Walk(const qvjson::Field* rows, uint16_t n, const Json::Value& node, const std::vector<Step>& path,
                 std::vector<Target>* out) {
  for (uint16_t k = 0; k < n; ++k) {
    const qvjson::Field& f = rows[k];
    if (!(f.dir & qvjson::kParseDir) || !node.isObject() || !node.isMember(f.key)) continue;
    // A text read only from a JSON string takes any other member as "leave it".
    if (f.shape == qvjson::Shape::kText && (f.text_flags & qvjson::kTextOnlyFromText)) continue;
    std::vector<Step> here = path;
    here.push_back({f.key, -1});
    const bool real = f.ctype == qvjson::CType::kF32 || f.ctype == qvjson::CType::kF64;
    out->push_back({here, f.shape, real, f.key});
    const Json::Value& child = node[f.key];
    if (f.shape == qvjson::Shape::kObject) Walk(f.sub, f.sub_count, child, here, out);
    if (f.shape == qvjson::Shape::kArray && child.isArray() && !child.empty()) {
      std::vector<Step> first = here;
      first.push_back({"", 0});
      if (f.elem == qvjson::Shape::kObject) {
        out->push_back({first, qvjson::Shape::kObject, false, std::string(f.key) + "[0]"});
        Walk(f.sub, f.sub_count, child[0], first, out);
      } else if (f.elem == qvjson::Shape::kScalar ||
                 (f.elem == qvjson::Shape::kText && !(f.text_flags & qvjson::kTextOnlyFromText))) {
        out->push_back({first, f.elem, real, std::string(f.key) + "[0]"});
      }
    }
  }
}

inline Json::Value* At(Json::Value* root, const std::vector<Step>& path) {
  Json::Value* v = root;
  for (const Step& s : path) v = s.index >= 0 ? &(*v)[static_cast<Json::ArrayIndex>(s.index)] : &(*v)[s.key];
  return v;
}

}  // namespace export_matrix

class JsonExportMatrixTest : public JsonDeviceTest {
 protected:
  // Each Get of a row, on every channel requests(row) lists with the request text it
  // must send there, sends exactly that one request, keeps the thread's last error,
  // fills the record from the device's object and writes nothing past it.
  template <class Row, class Requests>
  void GetsSendTheirRequestAndFillTheRecord(const std::vector<Row>& rows, Requests requests) {
    using namespace export_matrix;
    for (const Row& r : rows) {
      if (!r.get) continue;
      for (const std::pair<int32_t, std::string>& request : requests(r)) {
        qvsim::json_clear(device_);
        std::vector<unsigned char> rec = Buffer(r.size);
        QvSetLastError(kSentinel);
        ASSERT_TRUE(r.get(login_, rec.data(), request.first))
            << r.label << " " << r.entry->name << " " << LastError();
        EXPECT_EQ(LastError(), kSentinel) << r.label;
        EXPECT_EQ(Sent(), std::vector<std::string>{request.second}) << r.label;
        EXPECT_FALSE(AllBytes(std::vector<unsigned char>(rec.begin(), rec.begin() + r.size), kFill)) << r.label;
        EXPECT_TRUE(GuardIntact(rec, r.size)) << r.label;
      }
    }
  }

  // Every Get of the rows given a null record, and each of the other calls (which
  // pass one), fails with QVNET_ERROR_INVALID_ARG; nothing is sent.
  template <class Row>
  void NullRecordsFailWithInvalidArg(const std::vector<Row>& rows,
                                     const std::vector<std::pair<const char*, std::function<QVNET_BOOL()>>>& calls) {
    using namespace export_matrix;
    for (const Row& r : rows) {
      if (!r.get) continue;
      QvSetLastError(kSentinel);
      EXPECT_FALSE(r.get(login_, nullptr, r.channel)) << r.label;
      EXPECT_EQ(LastError(), QVNET_ERROR_INVALID_ARG) << r.label;
    }
    for (const auto& call : calls) {
      QvSetLastError(kSentinel);
      EXPECT_FALSE(call.second()) << call.first;
      EXPECT_EQ(LastError(), QVNET_ERROR_INVALID_ARG) << call.first;
    }
    EXPECT_TRUE(Sent().empty());
  }

  // Every member a row's codec reads, replaced by a value of a wrong type (and each
  // scalar by one out of range), a top level that is no object, a text that is no
  // JSON, 65 levels of nesting, a reply one byte over the buffer and one cut after a
  // first piece that fitted: each Get fails with QVNET_ERROR_BAD_REPLY and leaves the
  // record untouched. The same document one byte below the buffer, exactly the
  // buffer, and 64 levels deep, reads. Counts the failing cases.
  template <class Row>
  void MalformedRepliesFailWithBadReply(const std::vector<Row>& rows, size_t* cases) {
    using namespace export_matrix;
    for (const Row& r : rows) {
      if (!r.get) continue;
      Json::Value doc;
      ASSERT_TRUE(qvjson::ParseText(StoredDoc(device_, r).c_str(), &doc)) << r.label;
      std::vector<Target> targets;
      Walk(r.entry->codec->fields, r.entry->codec->field_count, doc, {}, &targets);
      ASSERT_FALSE(targets.empty()) << r.label;
      std::vector<std::pair<std::string, std::string>> replies;  // what, text
      for (const Target& t : targets) {
        Json::Value wrong = doc;
        Json::Value* at = At(&wrong, t.path);
        switch (t.shape) {
          case qvjson::Shape::kScalar: case qvjson::Shape::kEnum: *at = "x"; break;
          case qvjson::Shape::kText: *at = 7; break;
          case qvjson::Shape::kObject: case qvjson::Shape::kSwitch: *at = Json::Value(Json::arrayValue); break;
          case qvjson::Shape::kArray: case qvjson::Shape::kCustom: case qvjson::Shape::kBitList:
            *at = Json::Value(Json::objectValue);
            (*at)["a"] = 1;
            break;
        }
        replies.push_back({t.what + " of a wrong type", qvjson::WriteCompact(wrong)});
        if (t.shape == qvjson::Shape::kScalar) {
          Json::Value big = doc;
          *At(&big, t.path) = t.real ? 1e300 : 1e12;
          replies.push_back({t.what + " out of range", qvjson::WriteCompact(big)});
        }
      }
      const uint32_t buffer = BufferOf(*r.entry);
      replies.push_back({"a top level that is not an object", "[1,2,3]"});
      replies.push_back({"not JSON", "size:1"});
      replies.push_back({"65 levels", "{\"x\":" + std::string(64, '[') + std::string(64, ']') + "}"});
      std::string cut = qvjson::WriteCompact(doc);
      cut.resize(buffer + 1, ' ');
      replies.push_back({std::to_string(buffer + 1) + " bytes", cut});
      for (const auto& reply : replies) {
        AnswerWithText(reply.second);
        std::vector<unsigned char> rec = Buffer(r.size);
        QvSetLastError(kSentinel);
        EXPECT_FALSE(r.get(login_, rec.data(), r.channel)) << r.label << ": " << reply.first;
        EXPECT_EQ(LastError(), QVNET_ERROR_BAD_REPLY) << r.label << ": " << reply.first;
        EXPECT_TRUE(AllBytes(rec, kFill)) << r.label << ": " << reply.first;
        ++*cases;
      }
      // Cut because its second piece did not fit: refused, though what fitted reads.
      const std::string text = qvjson::WriteCompact(doc);
      if (text.size() <= buffer / 2) {
        qvsim::JsonReply pieces;
        pieces.text = text;
        pieces.text.resize(buffer + 1, ' ');
        pieces.chunk_size = static_cast<int32_t>(buffer / 2 + 1);
        AnswerWith(pieces);
        std::vector<unsigned char> rec = Buffer(r.size);
        QvSetLastError(kSentinel);
        EXPECT_FALSE(r.get(login_, rec.data(), r.channel)) << r.label << ": cut after its first piece";
        EXPECT_EQ(LastError(), QVNET_ERROR_BAD_REPLY) << r.label << ": cut after its first piece";
        EXPECT_TRUE(AllBytes(rec, kFill)) << r.label << ": cut after its first piece";
        ++*cases;
      }
      // One byte below the buffer, and exactly the buffer, delivered whole: both read.
      for (uint32_t length : {buffer - 1, buffer}) {
        std::string fits = text;
        fits.resize(length, ' ');
        AnswerWithText(fits);
        std::vector<unsigned char> rec = Buffer(r.size);
        EXPECT_TRUE(r.get(login_, rec.data(), r.channel)) << r.label << ": " << length << " bytes";
      }
      std::vector<unsigned char> rec = Buffer(r.size);
      Json::Value deep = doc;
      deep["x"] = Json::Value(Json::arrayValue);
      Json::Value* inner = &deep["x"];
      for (int i = 0; i < 62; ++i) inner = &inner->append(Json::Value(Json::arrayValue));
      AnswerWithText(qvjson::WriteCompact(deep));
      EXPECT_TRUE(r.get(login_, rec.data(), r.channel)) << r.label << ": 64 levels";
      qvsim::json_set_responder(device_, nullptr);
    }
  }

  // Each Set, on no channel and on the row's own, sends one request whose "Request"
  // object is expected_set(row, channel), leaves the host's record as it was, and a Get
  // afterwards reads back what was set (the row's mutated word included).
  template <class Row, class ExpectedSet>
  void SetsSendTheirEnvelopeAndReadBack(const std::vector<Row>& rows, ExpectedSet expected_set) {
    using namespace export_matrix;
    for (const Row& r : rows) {
      if (!r.set) continue;
      std::vector<unsigned char> rec = Buffer(r.size, 0);
      if (r.get) {
        ASSERT_TRUE(r.get(login_, rec.data(), r.channel)) << r.label;
      }
      if (r.mutate_offset >= 0) {
        int32_t v;
        std::memcpy(&v, rec.data() + r.mutate_offset, 4);
        v += 7;
        std::memcpy(rec.data() + r.mutate_offset, &v, 4);
      }
      for (int32_t channel : {-1, r.channel}) {
        qvsim::json_clear(device_);
        std::vector<unsigned char> copy = rec;
        ASSERT_TRUE(r.set(login_, copy.data(), channel)) << r.label << " " << LastError();
        const std::vector<std::string> sent = Sent();
        ASSERT_EQ(sent.size(), 1u) << r.label;
        EXPECT_EQ(RequestOf(sent[0]), expected_set(r, channel)) << r.label << " " << sent[0];
        EXPECT_EQ(sent[0].back(), '\n');
        EXPECT_EQ(copy, rec) << r.label << ": a Set changed the host's record";
      }
      if (!r.get) continue;
      std::vector<unsigned char> back = Buffer(r.size, 0);
      ASSERT_TRUE(r.get(login_, back.data(), r.channel)) << r.label;
      EXPECT_EQ(std::memcmp(back.data(), rec.data(), r.size), 0) << r.label;
    }
  }

  // A handle that is no login fails every Get and Set with QVNET_ERROR_INVALID_HANDLE,
  // touches no record, sends nothing and leaves the session its one reference.
  template <class Row>
  void BadHandleFailsEveryExport(const std::vector<Row>& rows) {
    using namespace export_matrix;
    for (const Row& r : rows) {
      std::vector<unsigned char> rec = Buffer(r.size);
      if (r.get) {
        QvSetLastError(0);
        EXPECT_FALSE(r.get(login_ + 64, rec.data(), r.channel)) << r.label;
        EXPECT_EQ(LastError(), QVNET_ERROR_INVALID_HANDLE) << r.label;
        EXPECT_TRUE(AllBytes(rec, kFill)) << r.label;
      }
      if (!r.set) continue;
      std::vector<unsigned char> zero = Buffer(r.size, 0);
      QvSetLastError(0);
      EXPECT_FALSE(r.set(login_ + 64, zero.data(), r.channel)) << r.label;
      EXPECT_EQ(LastError(), QVNET_ERROR_INVALID_HANDLE) << r.label;
    }
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(qvsim::refs(session_), 1);
  }

  // A device refusal (status 6, 5 or any other, each to a Get and to a Set) and
  // "Err:unsupport" fail every export with their codes; a failed Get touches no
  // record, and a refused Set leaves the device's document as it was.
  template <class Row>
  void RefusalAndUnsupportedFailEveryExport(const std::vector<Row>& rows) {
    using namespace export_matrix;
    const struct {
      int32_t status;
      uint32_t code;
    } refusals[] = {{6, QVNET_ERROR_JSON_STATUS6}, {5, QVNET_ERROR_JSON_STATUS5}, {2, QVNET_ERROR_BAD_REPLY}};
    for (const auto& refusal : refusals) {
      for (const Row& r : rows) {
        if (r.get) {
          std::vector<unsigned char> rec = Buffer(r.size);
          qvsim::json_set_status(device_, r.entry->name, refusal.status, 0, 1);
          EXPECT_FALSE(r.get(login_, rec.data(), r.channel)) << r.label << " " << refusal.status;
          EXPECT_EQ(LastError(), refusal.code) << r.label << " " << refusal.status;
          EXPECT_TRUE(AllBytes(rec, kFill)) << r.label << " " << refusal.status;
        }
        if (r.set) {
          const std::string stored = StoredDoc(device_, r);
          std::vector<unsigned char> zero = Buffer(r.size, 0);
          qvsim::json_set_status(device_, r.entry->name, refusal.status, 0, 1);
          EXPECT_FALSE(r.set(login_, zero.data(), r.channel)) << r.label << " " << refusal.status;
          EXPECT_EQ(LastError(), refusal.code) << r.label << " " << refusal.status;
          EXPECT_EQ(StoredDoc(device_, r), stored) << r.label << ": the device kept its own";
        }
      }
    }
    AnswerWithText("Err:unsupport");
    for (const Row& r : rows) {
      std::vector<unsigned char> rec = Buffer(r.size);
      if (r.get) {
        QvSetLastError(0);
        EXPECT_FALSE(r.get(login_, rec.data(), r.channel)) << r.label;
        EXPECT_EQ(LastError(), QVNET_ERROR_UNSUPPORTED_CONFIG) << r.label;
        EXPECT_TRUE(AllBytes(rec, kFill)) << r.label;
      }
      if (r.set) {
        std::vector<unsigned char> zero = Buffer(r.size, 0);
        QvSetLastError(0);
        EXPECT_FALSE(r.set(login_, zero.data(), r.channel)) << r.label;
        EXPECT_EQ(LastError(), QVNET_ERROR_UNSUPPORTED_CONFIG) << r.label;
      }
    }
    qvsim::json_set_responder(device_, nullptr);
  }

  // An array whose count member says three more than its capacity, with as many
  // elements: the Get reads only the capacity, writes nothing past the record and
  // stores the count the device sent.
  template <class Row>
  void CountsAboveCapacityReadOnlyTheCapacity(const std::vector<Row>& rows) {
    using namespace export_matrix;
    for (const Row& r : rows) {
      if (!r.get) continue;
      Json::Value doc;
      ASSERT_TRUE(qvjson::ParseText(StoredDoc(device_, r).c_str(), &doc));
      const qvjson::RecordCodec& c = *r.entry->codec;
      for (uint16_t k = 0; k < c.field_count; ++k) {
        const qvjson::Field& a = c.fields[k];
        if (a.shape != qvjson::Shape::kArray || a.count.mode != qvjson::Count::kField || !doc.isMember(a.key) ||
            !doc[a.key].isArray() || doc[a.key].empty()) {
          continue;
        }
        const qvjson::Field* count = nullptr;
        for (uint16_t j = 0; j < c.field_count; ++j)
          if (c.fields[j].shape == qvjson::Shape::kScalar && c.fields[j].offset == a.count.offset) count = &c.fields[j];
        ASSERT_NE(count, nullptr) << r.label;
        Json::Value big = doc;
        const int32_t n = a.capacity + 3;
        big[count->key] = n;
        for (int32_t i = 1; i < n; ++i) big[a.key][static_cast<Json::ArrayIndex>(i)] = doc[a.key][0];
        AnswerWithText(qvjson::WriteCompact(big));
        std::vector<unsigned char> rec = Buffer(r.size);
        ASSERT_TRUE(r.get(login_, rec.data(), r.channel)) << r.label << " " << a.key;
        EXPECT_TRUE(GuardIntact(rec, r.size)) << r.label;
        int32_t stored;
        std::memcpy(&stored, rec.data() + count->offset, 4);
        EXPECT_EQ(stored, n) << r.label << " " << count->key;
      }
    }
    qvsim::json_set_responder(device_, nullptr);
  }
};

#endif  // QV_TESTS_JSONCONFIG_JSON_EXPORT_MATRIX_H
