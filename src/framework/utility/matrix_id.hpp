#pragma once
// A row-and-column id of a cell in a grid. Every operator makes a new id.
#include <cstdint>
#include <string>

namespace tz::quarn::framework::utility {

class MatrixId {
public:
    MatrixId() = default;
    MatrixId(std::int32_t rowId, std::int32_t colId) : _rowId(rowId), _colId(colId) {}

    std::int32_t RowId() const { return _rowId; }
    std::int32_t ColId() const { return _colId; }

    // Sums and products wrap around on overflow instead of being undefined.
    friend MatrixId operator+(const MatrixId& a, const MatrixId& b);
    friend MatrixId operator*(const MatrixId& a, std::int32_t multiplier);
    friend bool operator==(const MatrixId& a, const MatrixId& b) = default;

    // "[row,col]", for example [2,3].
    std::string ToString() const;

private:
    void SetRowId(std::int32_t rowId) { _rowId = rowId; }
    void SetColId(std::int32_t colId) { _colId = colId; }

    std::int32_t _rowId = 0;
    std::int32_t _colId = 0;
};

}  // namespace tz::quarn::framework::utility
