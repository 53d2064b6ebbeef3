/*
 * Rethrows the exception being handled to sort it by type; with none active, `throw;` calls
 * std::terminate.
 */
#include "model/text/error_text.h"

#include <exception>

#include "platform/exception.h"

namespace ulmar {

std::string CurrentErrorText() {
  try {
    throw;
  } catch (const Exception& e) {
    return e.Message();
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "Neznámá chyba";
  }
}

}  // namespace ulmar
