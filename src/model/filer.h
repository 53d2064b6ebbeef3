#pragma once
// Typed items of the old element stream, as each element writes and reads its own record.
// The binary encoding belongs to the stream; the in-memory filer keeps the items as they are.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "platform/stream_errors.h"

namespace ulmar {

class TWriter {
public:
  virtual ~TWriter() = default;
  virtual void WriteInteger(int32_t value) = 0;
  virtual void WriteFloat(long double value) = 0;
  virtual void WriteString(const std::string& value) = 0;
  virtual void WriteListBegin() = 0;
  virtual void WriteListEnd() = 0;
};

// Every read of an item that is not the next one raises EReadError.
class TReader {
public:
  virtual ~TReader() = default;
  virtual int32_t ReadInteger() = 0;
  virtual long double ReadFloat() = 0;
  virtual std::string ReadString() = 0;
  virtual void ReadListBegin() = 0;
  virtual bool EndOfList() = 0;  // the next item is a list end
  virtual void ReadListEnd() = 0;
};

struct TFilerListBegin {
  bool operator==(const TFilerListBegin&) const = default;
};
struct TFilerListEnd {
  bool operator==(const TFilerListEnd&) const = default;
};
using TFilerItem = std::variant<int32_t, long double, std::string, TFilerListBegin, TFilerListEnd>;

class TMemoryWriter : public TWriter {
public:
  void WriteInteger(int32_t value) override { items_.emplace_back(value); }
  void WriteFloat(long double value) override { items_.emplace_back(value); }
  void WriteString(const std::string& value) override { items_.emplace_back(value); }
  void WriteListBegin() override { items_.emplace_back(TFilerListBegin{}); }
  void WriteListEnd() override { items_.emplace_back(TFilerListEnd{}); }
  const std::vector<TFilerItem>& Items() const { return items_; }

private:
  std::vector<TFilerItem> items_;
};

class TMemoryReader : public TReader {
public:
  explicit TMemoryReader(std::vector<TFilerItem> items) : items_(std::move(items)) {}
  int32_t ReadInteger() override { return Take<int32_t>(); }
  long double ReadFloat() override;  // an integer item is read as a float too
  std::string ReadString() override { return Take<std::string>(); }
  void ReadListBegin() override { Take<TFilerListBegin>(); }
  bool EndOfList() override;
  void ReadListEnd() override { Take<TFilerListEnd>(); }
  bool AtEnd() const { return next_ >= items_.size(); }

private:
  template <class T>
  T Take() {
    if (next_ >= items_.size()) throw EReadError(kStreamReadError);
    const T* item = std::get_if<T>(&items_[next_]);
    if (!item) throw EReadError(kInvalidPropertyValue);
    ++next_;
    return *item;
  }

  std::vector<TFilerItem> items_;
  size_t next_ = 0;
};

}  // namespace ulmar
