// The rows of commands 37 to 72 in the Get/Set device configuration dispatch, and
// the adapters through which a row calls a handler of the extended configuration
// module.
//
// A command is served by naming its CDevConfigEx members in its row in
// dev_config_ex_rows.cpp: ExGet<&CDevConfigEx::GetXxx>, ExSet<&CDevConfigEx::SetXxx>.
// A row without a handler fails with -1.
#ifndef QV_CONTROL_DEV_CONFIG_EX_ROWS_H
#define QV_CONTROL_DEV_CONFIG_EX_ROWS_H

#include <array>
#include <cstdint>

#include "config/dev_config.h"
#include "config/dev_config_commands.h"
#include "control/dev_config_ex.h"
#include "core/manager.h"

// The command numbers this module serves: 37 to 72 except 71.
constexpr bool IsExtendedConfigCommand(uint32_t command) {
  return command >= 37 && command <= 72 && command != 71;
}

// The table of the module: rows 37 to 72 (except 71) filled, every other slot of
// form kNone.
std::array<DevConfigCommand, kDevConfigCommandSlots> BuildExtendedDevConfigCommands();

using DevConfigExGetMember = int32_t (CDevConfigEx::*)(const DevConfigGetArgs&);
using DevConfigExSetMember = int32_t (CDevConfigEx::*)(const DevConfigSetArgs&);

// A row's handler calling the extended module the configuration module belongs to.
template <DevConfigExGetMember Member>
int32_t ExGet(CDevConfig& config, const DevConfigGetArgs& args) {
  CDevConfigEx* module = config.Manager() != nullptr ? config.Manager()->m_pDevConfigEx : nullptr;
  return module != nullptr ? (module->*Member)(args) : -1;
}

template <DevConfigExSetMember Member>
int32_t ExSet(CDevConfig& config, const DevConfigSetArgs& args) {
  CDevConfigEx* module = config.Manager() != nullptr ? config.Manager()->m_pDevConfigEx : nullptr;
  return module != nullptr ? (module->*Member)(args) : -1;
}

#endif  // QV_CONTROL_DEV_CONFIG_EX_ROWS_H
