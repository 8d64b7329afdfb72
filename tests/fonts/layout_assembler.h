#pragma once
// Lays out layout-table test inputs as a listing: values, labels, and 16- or 32-bit
// offsets from one label to another, patched when the listing is finished. Sharing a
// structure between several parents is just naming its label twice.

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace fonttest {

class Assembler {
 public:
  Assembler& Label(const std::string& name) {
    labels_[name] = data_.size();
    return *this;
  }
  Assembler& U16(std::uint32_t value) { return Put(value, 2); }
  Assembler& I16(std::int32_t value) { return Put(static_cast<std::uint32_t>(value), 2); }
  Assembler& U32(std::uint32_t value) { return Put(value, 4); }
  Assembler& Tag(const char* tag) {
    for (int i = 0; i < 4; ++i) data_.push_back(static_cast<std::uint8_t>(tag[i]));
    return *this;
  }
  Assembler& U16s(std::initializer_list<std::uint32_t> values) {
    for (auto value : values) U16(value);
    return *this;
  }
  // The offset of target from base, as a 16- or 32-bit field.
  Assembler& Offset16(const std::string& target, const std::string& base) { return Fix(target, base, 2); }
  Assembler& Offset32(const std::string& target, const std::string& base) { return Fix(target, base, 4); }
  Assembler& Zeros(std::size_t count) {
    data_.insert(data_.end(), count, 0);
    return *this;
  }
  std::size_t Size() const { return data_.size(); }

  std::vector<std::uint8_t> Finish() const {
    std::vector<std::uint8_t> out = data_;
    for (const auto& fix : fixes_) {
      auto target = labels_.at(fix.target), base = labels_.at(fix.base);
      if (target < base) throw std::logic_error("offsets point forward");
      std::uint64_t value = target - base;
      for (int i = 0; i < fix.width; ++i)
        out[fix.at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * (fix.width - 1 - i)));
    }
    return out;
  }

 private:
  struct Fixup {
    std::size_t at;
    std::string target;
    std::string base;
    int width;
  };
  Assembler& Put(std::uint32_t value, int width) {
    for (int i = width - 1; i >= 0; --i) data_.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    return *this;
  }
  Assembler& Fix(const std::string& target, const std::string& base, int width) {
    fixes_.push_back({data_.size(), target, base, width});
    return Put(0, width);
  }

  std::vector<std::uint8_t> data_;
  std::map<std::string, std::size_t> labels_;
  std::vector<Fixup> fixes_;
};

}  // namespace fonttest
