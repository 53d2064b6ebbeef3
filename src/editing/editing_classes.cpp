#include "editing/editing_classes.h"

#include "editing/serial/serial_port.h"
#include "editing/tablet/tablet.h"
#include "model/core/class_registry.h"

namespace ulmar {

void RegisterEditingClasses() {
  RegisterUlmarClass(TSerialPort::StaticClass());
  RegisterUlmarClass(TTablet::StaticClass());
}

}  // namespace ulmar
