#include "exchange/exchange_classes.h"

namespace ulmar {

void RegisterExchangeClasses() {}

}  // namespace ulmar
