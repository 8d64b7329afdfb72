#pragma once
// Table records described once. A table lists its fields in file order, each a member
// pointer (with how it is coded where that is not plain), and ReadFields / WriteFields
// walk the same list, so a record's field order is written in one place for reading
// and for writing:
//
//   constexpr std::tuple kHeadFields{FixedIntegerPart(&HeadTable::version), F(&HeadTable::fontRevision), ...};
//   ReadFields(reader, table, kHeadFields);
//   WriteFields(writer, table, kHeadFields);
//   static_assert(RecordSize(kHeadFields) == 54);
//
// A field's member type gives its width and sign: 8-, 16-, 32- or 64-bit integers,
// std::array of them, or the words of a range-bit set. The fixed-shape sfnt tables
// (head, hhea and vhea, maxp, OS/2, post) are described so; the CFF and layout tables,
// whose records vary with format and counts, have readers of their own.

#include <array>
#include <cstddef>
#include <cstdint>
#include <tuple>
#include <type_traits>

#include "fonts/sfnt/font_data_reader.h"
#include "fonts/sfnt/font_data_writer.h"

namespace torvi::fonts::sfnt_fields {

enum class Coding {
  Plain,
  // A 16.16 Fixed read as its integer part x 65536 (the fraction dropped); written as
  // the 32-bit value.
  FixedIntegerPart,
};

template <class Table, class M>
struct Field {
  M Table::*member;
  Coding coding;
};

template <class Table, class M>
constexpr Field<Table, M> F(M Table::*member) {
  return {member, Coding::Plain};
}
template <class Table, class M>
constexpr Field<Table, M> FixedIntegerPart(M Table::*member) {
  static_assert(std::is_integral_v<M> && sizeof(M) == 4, "a Fixed field is 32 bits");
  return {member, Coding::FixedIntegerPart};
}

namespace detail {

template <class V>
struct IsStdArray : std::false_type {};
template <class T, std::size_t N>
struct IsStdArray<std::array<T, N>> : std::true_type {};

template <class V>
constexpr std::size_t SizeOf() {
  if constexpr (std::is_integral_v<V>) {
    return sizeof(V);
  } else if constexpr (IsStdArray<V>::value) {
    return std::tuple_size_v<V> * SizeOf<typename V::value_type>();
  } else {
    return SizeOf<decltype(V::words)>();
  }
}

template <class V>
void ReadValue(FontDataReader& reader, V& value, Coding coding) {
  if constexpr (std::is_integral_v<V>) {
    if constexpr (sizeof(V) == 1) {
      value = static_cast<V>(reader.ReadByte());
    } else if constexpr (sizeof(V) == 2) {
      value = static_cast<V>(reader.ReadUInt16());
    } else if constexpr (sizeof(V) == 4) {
      value = coding == Coding::FixedIntegerPart ? static_cast<V>(reader.ReadFixedInteger())
                                                 : static_cast<V>(reader.ReadUInt32());
    } else {
      static_assert(sizeof(V) == 8);
      value = static_cast<V>(reader.ReadInt64());
    }
  } else if constexpr (IsStdArray<V>::value) {
    for (auto& element : value) ReadValue(reader, element, coding);
  } else {
    ReadValue(reader, value.words, coding);
  }
}

template <class V>
void WriteValue(FontDataWriter& writer, const V& value) {
  if constexpr (std::is_integral_v<V>) {
    if constexpr (sizeof(V) == 1) {
      writer.WriteByte(static_cast<std::uint8_t>(value));
    } else if constexpr (sizeof(V) == 2) {
      writer.WriteUInt16(static_cast<std::uint16_t>(value));
    } else if constexpr (sizeof(V) == 4) {
      writer.WriteUInt32(static_cast<std::uint32_t>(value));
    } else {
      static_assert(sizeof(V) == 8);
      writer.WriteUInt64(static_cast<std::uint64_t>(value));
    }
  } else if constexpr (IsStdArray<V>::value) {
    for (const auto& element : value) WriteValue(writer, element);
  } else {
    WriteValue(writer, value.words);
  }
}

}  // namespace detail

// Reads the fields in list order.
template <class Table, class... Fields>
void ReadFields(FontDataReader& reader, Table& table, const std::tuple<Fields...>& fields) {
  std::apply([&](const auto&... field) { (detail::ReadValue(reader, table.*(field.member), field.coding), ...); },
             fields);
}

// Writes the fields in list order.
template <class Table, class... Fields>
void WriteFields(FontDataWriter& writer, const Table& table, const std::tuple<Fields...>& fields) {
  std::apply([&](const auto&... field) { (detail::WriteValue(writer, table.*(field.member)), ...); }, fields);
}

// Bytes the fields take in the file.
template <class... Table, class... M>
constexpr std::size_t RecordSize(const std::tuple<Field<Table, M>...>&) {
  return (std::size_t{0} + ... + detail::SizeOf<M>());
}

}  // namespace torvi::fonts::sfnt_fields
