// Layout of the parameter blocks of the text-parameter setups on 32-bit Windows (the
// blocks assert their sizes themselves).
#include <cstddef>

#include "control/dev_config_ex_text.h"

static_assert(offsetof(IpFilterSetBlock, trustCount) == 3212, "trusted count at 3212");
static_assert(offsetof(IpFilterSetBlock, trusted) == 3216, "trusted slots at 3216");
static_assert(offsetof(ReceiversSetBlock, type) == 3208, "receivers type at 3208");
static_assert(offsetof(ReceiversSetBlock, title) == 3209, "receivers title at 3209");
static_assert(offsetof(TalkEncodeSetBlock, mode) == 16, "talk mode at 16");
static_assert(offsetof(MarginSetBlock, right) == 16, "margin right at 16");
