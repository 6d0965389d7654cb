// The device and network configuration exports as one table: each row names its
// registry entry and calls its Get and Set export on a record of its size (the
// public record, or the entry's private record for the exports that pass plain
// values), with a channel (rows of exports without a channel ignore it), so that
// tests run over every export.
#ifndef QV_TESTS_JSONCONFIG_DEVICE_EXPORTS_TABLE_H
#define QV_TESTS_JSONCONFIG_DEVICE_EXPORTS_TABLE_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "export_rows.h"
#include "jsonconfig/codecs_device.h"
#include "qvnetsdk.h"

struct DeviceExportRow {
  const char* label;                 // the Get export (or the Set export of a Set-only row)
  const qvjson::ConfigEntry* entry;  // the registry entry the call goes through
  size_t size;                       // the record the calls take
  int32_t channel;                   // the channel the row's calls use by default
  ExportCall get;                    // null: no Get
  ExportCall set;                    // null: no Set
  int32_t mutate_offset;             // an int32 that travels both ways, -1 for none
  bool values;                       // the export passes plain values (no record of the host)
  // The Get's request for a record filled with 0x5A bytes, where the request
  // carries more than the "Name" and the channel (nullptr: only those).
  std::string get_request = {};
};

const std::vector<DeviceExportRow>& DeviceExportRows();
// The entries of every device family, for the coverage check.
std::vector<const qvjson::ConfigEntry*> DeviceFamilyEntries();

#endif  // QV_TESTS_JSONCONFIG_DEVICE_EXPORTS_TABLE_H
