// The analytics configuration exports as one table: each row names its registry
// entry and calls its Get and Set export on a record of its size, with a channel
// (rows of exports without a channel ignore it), so that tests run over every export.
#ifndef QV_TESTS_JSONCONFIG_IVA_EXPORTS_TABLE_H
#define QV_TESTS_JSONCONFIG_IVA_EXPORTS_TABLE_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "export_rows.h"
#include "jsonconfig/codecs_iva.h"
#include "qvnetsdk.h"

struct IvaExportRow {
  const char* label;                       // the Get export (or the Set export of a Set-only row)
  const qvjson::ConfigEntry* entry;        // the registry entry the call goes through
  size_t size;                             // the host's record
  int32_t alarm_type;                      // the alarm type the row passes (-2: none)
  int32_t channel;                         // the channel the row's calls use by default
  ExportCall get;                          // null: no Get
  ExportCall set;                          // null: no Set
  int32_t mutate_offset;                   // an int32 that travels both ways, -1 for none
};

const std::vector<IvaExportRow>& IvaExportRows();

#endif  // QV_TESTS_JSONCONFIG_IVA_EXPORTS_TABLE_H
