#pragma once
// A 4x4 transform of 16 elements in column-major order (element index = column * 4 + row), so the
// translation sits in elements 12, 13 and 14 and the elements can go to OpenGL as they are. The renderer's
// matrix stacks, the projection and the sprite transforms use it.
#include "Core/Properties/TypedProperty.h"

#include <cmath>
#include <string>

namespace LibMatrix {

template <typename T> struct tvec4
{
    T x = 0;
    T y = 0;
    T z = 0;
    T w = 0;
};

template <typename T> class tmat4
{
public:
    // The identity.
    tmat4() { MakeIdentity(); }

    T& operator[](int index) { return m_elements[index]; }
    const T& operator[](int index) const { return m_elements[index]; }
    // Row first: the element at (row, column) is element column * 4 + row.
    T& operator()(int row, int column) { return m_elements[column * 4 + row]; }
    const T& operator()(int row, int column) const { return m_elements[column * 4 + row]; }
    const T* GetData() const { return m_elements; }

    bool operator==(const tmat4& other) const
    {
        for (int index = 0; index < 16; ++index) {
            if (m_elements[index] != other.m_elements[index]) {
                return false;
            }
        }
        return true;
    }

    void MakeIdentity()
    {
        for (int index = 0; index < 16; ++index) {
            m_elements[index] = (index % 5 == 0) ? T(1) : T(0);
        }
    }

    // this = this x other: other applies to a point first.
    void MultiplyMatrix(const tmat4& other)
    {
        tmat4 product;
        for (int column = 0; column < 4; ++column) {
            for (int row = 0; row < 4; ++row) {
                T sum = 0;
                for (int k = 0; k < 4; ++k) {
                    sum += (*this)(row, k) * other(k, column);
                }
                product(row, column) = sum;
            }
        }
        *this = product;
    }

    tvec4<T> TransformVector4(const tvec4<T>& v) const
    {
        const T in[4] = {v.x, v.y, v.z, v.w};
        T out[4] = {0, 0, 0, 0};
        for (int row = 0; row < 4; ++row) {
            for (int column = 0; column < 4; ++column) {
                out[row] += (*this)(row, column) * in[column];
            }
        }
        return tvec4<T>{out[0], out[1], out[2], out[3]};
    }

    void MakeTranslation(T x, T y, T z)
    {
        MakeIdentity();
        m_elements[12] = x;
        m_elements[13] = y;
        m_elements[14] = z;
    }

    void MakeScale(T x, T y, T z)
    {
        MakeIdentity();
        m_elements[0] = x;
        m_elements[5] = y;
        m_elements[10] = z;
    }

    // Counter-clockwise about the axis in a right-handed frame, by an angle in degrees. An axis of length
    // 0 has no direction to turn about and gives the identity instead of a matrix of NaNs.
    void MakeRotation(T angleDegrees, T axisX, T axisY, T axisZ)
    {
        MakeIdentity();
        T length = std::sqrt(axisX * axisX + axisY * axisY + axisZ * axisZ);
        if (length == T(0)) {
            return;
        }
        const T u[3] = {axisX / length, axisY / length, axisZ / length};
        const T radians = angleDegrees * T(0.017453292);
        const T c = std::cos(radians);
        const T s = std::sin(radians);
        const T cross[3][3] = {{0, -u[2], u[1]}, {u[2], 0, -u[0]}, {-u[1], u[0], 0}};
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 3; ++column) {
                T outer = u[row] * u[column];
                T identity = (row == column) ? T(1) : T(0);
                (*this)(row, column) = outer + c * (identity - outer) + s * cross[row][column];
            }
        }
    }

    // The inverse, by cofactors over the determinant. A singular matrix (determinant 0, or a result that is
    // not finite) has none: the answer is false and out is left as it was.
    bool GetInverse(tmat4& out) const
    {
        const T* m = m_elements;
        T inv[16];
        inv[0] = m[5] * m[10] * m[15] - m[5] * m[11] * m[14] - m[9] * m[6] * m[15] + m[9] * m[7] * m[14] +
                 m[13] * m[6] * m[11] - m[13] * m[7] * m[10];
        inv[4] = -m[4] * m[10] * m[15] + m[4] * m[11] * m[14] + m[8] * m[6] * m[15] - m[8] * m[7] * m[14] -
                 m[12] * m[6] * m[11] + m[12] * m[7] * m[10];
        inv[8] = m[4] * m[9] * m[15] - m[4] * m[11] * m[13] - m[8] * m[5] * m[15] + m[8] * m[7] * m[13] +
                 m[12] * m[5] * m[11] - m[12] * m[7] * m[9];
        inv[12] = -m[4] * m[9] * m[14] + m[4] * m[10] * m[13] + m[8] * m[5] * m[14] - m[8] * m[6] * m[13] -
                  m[12] * m[5] * m[10] + m[12] * m[6] * m[9];
        inv[1] = -m[1] * m[10] * m[15] + m[1] * m[11] * m[14] + m[9] * m[2] * m[15] - m[9] * m[3] * m[14] -
                 m[13] * m[2] * m[11] + m[13] * m[3] * m[10];
        inv[5] = m[0] * m[10] * m[15] - m[0] * m[11] * m[14] - m[8] * m[2] * m[15] + m[8] * m[3] * m[14] +
                 m[12] * m[2] * m[11] - m[12] * m[3] * m[10];
        inv[9] = -m[0] * m[9] * m[15] + m[0] * m[11] * m[13] + m[8] * m[1] * m[15] - m[8] * m[3] * m[13] -
                 m[12] * m[1] * m[11] + m[12] * m[3] * m[9];
        inv[13] = m[0] * m[9] * m[14] - m[0] * m[10] * m[13] - m[8] * m[1] * m[14] + m[8] * m[2] * m[13] +
                  m[12] * m[1] * m[10] - m[12] * m[2] * m[9];
        inv[2] = m[1] * m[6] * m[15] - m[1] * m[7] * m[14] - m[5] * m[2] * m[15] + m[5] * m[3] * m[14] +
                 m[13] * m[2] * m[7] - m[13] * m[3] * m[6];
        inv[6] = -m[0] * m[6] * m[15] + m[0] * m[7] * m[14] + m[4] * m[2] * m[15] - m[4] * m[3] * m[14] -
                 m[12] * m[2] * m[7] + m[12] * m[3] * m[6];
        inv[10] = m[0] * m[5] * m[15] - m[0] * m[7] * m[13] - m[4] * m[1] * m[15] + m[4] * m[3] * m[13] +
                  m[12] * m[1] * m[7] - m[12] * m[3] * m[5];
        inv[14] = -m[0] * m[5] * m[14] + m[0] * m[6] * m[13] + m[4] * m[1] * m[14] - m[4] * m[2] * m[13] -
                  m[12] * m[1] * m[6] + m[12] * m[2] * m[5];
        inv[3] = -m[1] * m[6] * m[11] + m[1] * m[7] * m[10] + m[5] * m[2] * m[11] - m[5] * m[3] * m[10] -
                 m[9] * m[2] * m[7] + m[9] * m[3] * m[6];
        inv[7] = m[0] * m[6] * m[11] - m[0] * m[7] * m[10] - m[4] * m[2] * m[11] + m[4] * m[3] * m[10] +
                 m[8] * m[2] * m[7] - m[8] * m[3] * m[6];
        inv[11] = -m[0] * m[5] * m[11] + m[0] * m[7] * m[9] + m[4] * m[1] * m[11] - m[4] * m[3] * m[9] -
                  m[8] * m[1] * m[7] + m[8] * m[3] * m[5];
        inv[15] = m[0] * m[5] * m[10] - m[0] * m[6] * m[9] - m[4] * m[1] * m[10] + m[4] * m[2] * m[9] +
                  m[8] * m[1] * m[6] - m[8] * m[2] * m[5];
        const T determinant = m[0] * inv[0] + m[1] * inv[4] + m[2] * inv[8] + m[3] * inv[12];
        if (determinant == T(0) || !std::isfinite(determinant)) {
            return false;
        }
        tmat4 result;
        for (int index = 0; index < 16; ++index) {
            result.m_elements[index] = inv[index] / determinant;
            if (!std::isfinite(result.m_elements[index])) {
                return false;
            }
        }
        out = result;
        return true;
    }

    // An axis whose two planes coincide cannot be mapped to -1..1; it keeps the identity on that axis
    // instead of dividing by zero.
    void MakeOrthographic(T left, T right, T bottom, T top, T nearPlane, T farPlane)
    {
        MakeIdentity();
        SetOrthographicAxis(0, T(2), left, right);
        SetOrthographicAxis(1, T(2), bottom, top);
        SetOrthographicAxis(2, T(-2), nearPlane, farPlane);
    }

private:
    void SetOrthographicAxis(int axis, T scale, T low, T high)
    {
        T span = high - low;
        if (span == T(0)) {
            return;
        }
        m_elements[axis * 5] = scale / span;
        m_elements[12 + axis] = -(high + low) / span;
    }

    T m_elements[16];
};

} // namespace LibMatrix

// The 16 elements in storage order, split at '|'; parts beyond the sixteenth are ignored. Elements the text
// lacks keep the identity's values, so an empty text, or a single number, is still a usable transform.
LibMatrix::tmat4<float> ParseMatrix4FromString(const std::string& text);

template <>
void GetTypeNameAndValueString<LibMatrix::tmat4<float>>(const LibMatrix::tmat4<float>& value, std::string* typeName,
                                                        std::string& valueText);
