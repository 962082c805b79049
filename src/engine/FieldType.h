#pragma once
// Data types of fields and parameters as the engine reports them.

namespace db {

enum class FieldType {
    Unknown, // a parameter that was never given a value
    String,
    Float,
    Integer,
    DateTime, // days since 1899-12-30, the time as the fraction (core::TDateTime)
    Blob
};

} // namespace db
