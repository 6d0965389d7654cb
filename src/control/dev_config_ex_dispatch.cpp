// Get/Set device configuration of commands 37 to 72: the module's own rows through
// the configuration module's dispatch (argument, size and channel checks, temporary
// records, per-channel and per-index forms).
#include "config/dev_config.h"
#include "control/dev_config_ex.h"
#include "control/dev_config_ex_rows.h"
#include "core/last_error.h"
#include "core/manager.h"

namespace {

const DevConfigCommand* RowOf(const std::array<DevConfigCommand, kDevConfigCommandSlots>& rows, uint32_t command) {
  return IsExtendedConfigCommand(command) ? &rows[command] : nullptr;
}

}  // namespace

CDevConfigEx::CDevConfigEx(CManager* manager)
    : m_pManager(manager), m_extCommands(BuildExtendedDevConfigCommands()) {}

int32_t CDevConfigEx::GetDevConfig(LoginHandle login, uint32_t command, int32_t channel, void* buffer, uint32_t size,
                                   uint32_t* retLen, int32_t waitMs) {
  CDevConfig* config = m_pManager != nullptr ? m_pManager->m_pDevConfig : nullptr;
  if (config == nullptr) return -1;
  return config->DispatchGet(RowOf(m_extCommands, command), login, command, channel, buffer, size, retLen, waitMs);
}

int32_t CDevConfigEx::SetDevConfig(LoginHandle login, uint32_t command, int32_t channel, const void* buffer,
                                   uint32_t size, int32_t waitMs) {
  CDevConfig* config = m_pManager != nullptr ? m_pManager->m_pDevConfig : nullptr;
  if (config == nullptr) return -1;
  return config->DispatchSet(RowOf(m_extCommands, command), login, command, channel, buffer, size, waitMs);
}

void CDevConfigEx::SetCommandHandlersForTest(uint32_t command, DevConfigGetHandler get, DevConfigSetHandler set) {
  if (!IsExtendedConfigCommand(command)) return;
  m_extCommands[command].get = get;
  m_extCommands[command].set = set;
}
