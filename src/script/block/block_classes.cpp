/*
 * Enters the language's run-time classes in the class registry. One call hands the ClassInfo of
 * each listed class to RegisterUlmarClass, group by group: operators, variables and callers,
 * statements and blocks, then the debug classes with the value stack.
 */
#include "script/block/block_classes.h"

#include "model/core/class_registry.h"
#include "script/block/kel_debug.h"

namespace ulmar {

namespace {
// The fold over the comma operator registers strictly from left to right, so the order within each
// list below is the order of registration.
template <class... T>
void Register() {
  (RegisterUlmarClass(T::StaticClass()), ...);
}
}  // namespace

void RegisterBlockClasses() {
  Register<TKelOperator, TKelPtrOperator, TKelTwoPtrOperator, TKelConst, TKelUnMinus, TKelNot,
           TKelPlus, TKelMinus, TKelKrat, TKelDeleno, TKelMod, TKelDiv, TKelCompare, TKelAnd,
           TKelOr, TKelVetsi, TKelMensi, TKelVetsiRovno, TKelMensiRovno, TKelRovno, TKelRuzne>();
  Register<TVarInfo, TDBVarInfo, TVariable, TNormalVariable, TCalledVariable, TPropVariable,
           TElementOperator, TOwnerOperator, TElementByNumberOperator, TOwnerByNumberOperator,
           TToolInputInfo, TToolOperator, TCaller, TProcCaller, TParametr>();
  Register<TKelLine, TKelBlock, TKelProc, TKelFunc, TKelProgram, TAssignLine, TExprLine, TIfLine,
           TForLine, TWhileLine, TRepeatline, TCaseLine, TProtectBlock>();
  Register<TDBKelBlock, TDBKelProc, TDBKelFunc, TDBProtectBlock, TDBAssignLine, TDBRepeatLine,
           TDBExprLine, TDBIfLine, TDBForLine, TDBWhileLine, TDBCaseLine, TDBKelProgram,
           TKelBreakPoint, TLineMessage, TErrorMessage, TKelStack>();
}

}  // namespace ulmar
