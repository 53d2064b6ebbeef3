/*
 * Passes each value to a codec object made for that one call, so the wrappers keep nothing but a
 * reference to the stream, which has to outlive them. Items are read back in the order and with
 * the types they were written; a list is ListBegin, items until EndOfList, then ListEnd.
 */
#include "exchange/component_items.h"

#include "platform/component_stream.h"

namespace ulmar {

void ComponentItemWriter::Signature(std::string_view signature) {
  TWriter(out_).WriteSignature(signature);
}
void ComponentItemWriter::Integer(int32_t value) { TWriter(out_).WriteInteger(value); }
void ComponentItemWriter::Float(double value) { TWriter(out_).WriteFloat(value); }
void ComponentItemWriter::String(std::string_view value) { TWriter(out_).WriteString(value); }
void ComponentItemWriter::ListBegin() { TWriter(out_).WriteListBegin(); }
void ComponentItemWriter::ListEnd() { TWriter(out_).WriteListEnd(); }

void ComponentItemReader::Signature() { TReader(in_).ReadSignature(); }
int32_t ComponentItemReader::Integer() { return TReader(in_).ReadInteger(); }
double ComponentItemReader::Float() { return TReader(in_).ReadFloat(); }
std::string ComponentItemReader::String() { return TReader(in_).ReadString(); }
void ComponentItemReader::ListBegin() { TReader(in_).ReadListBegin(); }
bool ComponentItemReader::EndOfList() { return TReader(in_).EndOfList(); }
void ComponentItemReader::ListEnd() { TReader(in_).ReadListEnd(); }

}  // namespace ulmar
