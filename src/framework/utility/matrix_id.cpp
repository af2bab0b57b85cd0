/*
 * Adds and scales grid ids component by component, through helpers that compute in unsigned
 * arithmetic, and formats an id as text.
 */
#include "framework/utility/matrix_id.hpp"

namespace tz::quarn::framework::utility {
namespace {

std::int32_t wrappingAdd(std::int32_t a, std::int32_t b) {
    // Signed overflow is undefined but unsigned wraps, so 2147483647 + 1 gives -2147483648.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
std::int32_t wrappingMul(std::int32_t a, std::int32_t b) {
    // The product keeps its low 32 bits: 65536 * 65536 gives 0.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}

}  // namespace

MatrixId operator+(const MatrixId& a, const MatrixId& b) {
    MatrixId sum;
    sum.SetRowId(wrappingAdd(a.RowId(), b.RowId()));
    sum.SetColId(wrappingAdd(a.ColId(), b.ColId()));
    return sum;
}

MatrixId operator*(const MatrixId& a, std::int32_t multiplier) {
    MatrixId product;
    product.SetRowId(wrappingMul(a.RowId(), multiplier));
    product.SetColId(wrappingMul(a.ColId(), multiplier));
    return product;
}

std::string MatrixId::ToString() const { return "[" + std::to_string(_rowId) + "," + std::to_string(_colId) + "]"; }

}  // namespace tz::quarn::framework::utility
