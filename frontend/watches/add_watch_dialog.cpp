#include "frontend/watches/add_watch_dialog.h"

void ExecuteAddWatchDialog(const TMapSymbolSets& /*symbols*/) {}
