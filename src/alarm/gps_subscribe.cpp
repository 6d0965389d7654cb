#include "alarm/gps_subscribe.h"

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <locale.h>
#include <stdlib.h>

#include "alarm/alarm_blocks.h"
#include "core/device_open.h"
#include "core/last_error.h"
#include "core/manager.h"

namespace {

constexpr size_t kMaxFields = 50;
constexpr size_t kMinFields = 10;

// The leading number of a text in the C locale (leading blanks, a sign, a decimal
// point and an exponent allowed; 0 when nothing converts).
double ReadDouble(const std::string& text) {
  static const locale_t c_locale = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(0));
  if (c_locale == static_cast<locale_t>(0)) return 0;
  return strtod_l(text.c_str(), nullptr, c_locale);
}

// The leading decimal integer (blanks and a sign allowed; 0 without digits).
int64_t ReadInteger(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  int64_t v = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
    if (v < (int64_t{1} << 40)) v = v * 10 + (text[i] - '0');
    ++i;
  }
  return negative ? -v : v;
}

// Characters [from, from + n) of a field, as far as the field goes.
int32_t DatePart(const std::string& field, size_t from, size_t n) {
  if (from >= field.size()) return 0;
  return static_cast<int32_t>(ReadInteger(field.substr(from, n)));
}

}  // namespace

bool ParseGpsReport(const void* data, int32_t length, QVNET_GPS_INFO* info) {
  if (data == nullptr || length <= 0 || info == nullptr) return false;
  const char* text = static_cast<const char*>(data);
  const std::string copy(text, strnlen(text, static_cast<size_t>(length)));
  std::vector<std::string> fields;
  size_t at = 0;
  while (at < copy.size() && fields.size() < kMaxFields) {
    const size_t comma = copy.find(',', at);
    const size_t end = comma == std::string::npos ? copy.size() : comma;
    if (end > at) fields.push_back(copy.substr(at, end - at));
    if (comma == std::string::npos) break;
    at = comma + 1;
  }
  if (fields.size() < kMinFields) return false;
  QVNET_GPS_INFO r;
  std::memset(&r, 0, sizeof r);
  const std::string& when = fields[5];
  r.nYear = DatePart(when, 0, 4);
  r.nMonth = DatePart(when, 4, 2);
  r.nDay = DatePart(when, 6, 2);
  r.nHour = DatePart(when, 8, 2);
  r.nMinute = DatePart(when, 10, 2);
  r.nSecond = DatePart(when, 12, 2);
  r.dField1 = ReadDouble(fields[1]);
  r.dField0 = ReadDouble(fields[0]);
  r.dField3 = ReadDouble(fields[3]);
  r.dField4 = ReadDouble(fields[4]);
  r.dField2 = ReadDouble(fields[2]);
  r.nField8 = static_cast<int16_t>(static_cast<uint16_t>(ReadInteger(fields[8]) & 0xFFFF));
  r.bField6 = fields[6][0] == '1' ? 1 : 0;
  r.bField7 = fields[7][0] == '1' ? 1 : 0;
  *info = r;
  return true;
}

void CGPSSubcrible::SetSubcribeGPSCallBack(QVNET_GPS_CALLBACK callback, QVNET_USER user) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_pfCallBack = callback;
  m_dwUser = user;
}

int32_t CGPSSubcrible::SubcribeGPS(LoginHandle login, int32_t start, int32_t value1, int32_t value2) {
  if (m_pManager->CheckLoginHandle(login, 0) != 0) {
    CManager::SetLastError(QvErrorCode(QVNET_ERROR_INVALID_HANDLE));
    return 0;
  }
  GpsChannelBlock block{};
  block.status = &CGPSSubcrible::StatusCallBack;
  block.data = &CGPSSubcrible::GPSDataCallBack;
  block.login = login;
  block.user = this;
  block.value1 = static_cast<uint32_t>(value1);
  block.value2 = static_cast<uint32_t>(value2);
  block.start = start != 0 ? 1 : 0;
  qvdvr_dev* device = LoginToDevice(login);
  CloseDevice(login);
  // The engine lists the channel: the open is over once it has returned.
  CDeviceOpen opening(*m_pManager, login);
  if (opening.RefusedRecorded()) return 0;
  return device->fn->open_channel(device, chan_gps, &block) != nullptr ? 1 : 0;
}

int32_t CGPSSubcrible::CloseDevice(LoginHandle login) {
  qvdvr_dev* device = LoginToDevice(login);
  if (device == nullptr || device->fn->get_channel == nullptr) return 0;
  if (qvdvr_chan* old = device->fn->get_channel(device, chan_gps, 0)) old->fn->close(old);
  return 0;
}

void QVDVR_CALL CGPSSubcrible::GPSDataCallBack(intptr_t first, const void* data, int32_t length, void* user) {
  if (user != nullptr) static_cast<CGPSSubcrible*>(user)->DealGPSData(first, data, length);
}

int32_t QVDVR_CALL CGPSSubcrible::StatusCallBack(intptr_t, intptr_t, const void*, int32_t, void*) { return 1; }

void CGPSSubcrible::DealGPSData(intptr_t first, const void* data, int32_t length) {
  QVNET_GPS_INFO info;
  if (!ParseGpsReport(data, length, &info)) return;
  QVNET_GPS_CALLBACK callback;
  QVNET_USER user;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    callback = m_pfCallBack;
    user = m_dwUser;
  }
  if (callback != nullptr) callback(static_cast<QVNET_HANDLE>(first), info, user);
}
