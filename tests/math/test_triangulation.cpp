/*
 * Checks the ear-clipping triangulator, which takes a polygon as a flat list of x, y pairs and
 * returns vertex indices, three per triangle. Shapes go through expectTriangulates, which tries
 * both winding orders and compares the triangles with the same polygon in Boost.Geometry. The
 * returned array belongs to the triangulator and is reused by the next call, so tests that read
 * the indices copy them first with indicesOf. Other tests cover offsets, tiny and degenerate
 * input, the index limit and allocation.
 */
#include "engine/math/EarClippingTriangulator.h"

#include "engine/math/GeometryUtils.h"
#include "engine/utils/lang/Throwable.h"
#include "tests/support/AllocCounter.h"

#include <gtest/gtest.h>

#include <boost/geometry.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/polygon.hpp>

#include <cmath>
#include <numbers>
#include <set>
#include <vector>

namespace test_triangulation {

using ruv::math::EarClippingTriangulator;
using ruv::math::GeometryUtils;
using ruv::utils::ShortArray;

namespace bg = boost::geometry;
using BPoint = bg::model::d2::point_xy<double>;
using BPolygon = bg::model::polygon<BPoint, false, false>;  // counter-clockwise, open

namespace {

BPolygon toBoost(const std::vector<float>& v, int32_t offset = 0) {
    BPolygon p;
    // The polygon type is open, so the first vertex is not repeated at the end. The test on i + 1
    // keeps the y read within the list.
    for (size_t i = static_cast<size_t>(offset); i + 1 < v.size(); i += 2) bg::append(p.outer(), BPoint(v[i], v[i + 1]));
    return p;
}

// Only the first size items are valid; the backing storage may be longer.
std::vector<int> indicesOf(const ShortArray& a) { return std::vector<int>(a.items.data(), a.items.data() + a.size); }

// Signed area of a triangle given by vertex indices: negative for clockwise.
double signedArea(const std::vector<float>& v, int a, int b, int c) {
    // Each vertex takes two floats, so vertex a starts at 2 * a. For (0,0), (1,0), (0,1) the
    // result is 0.5, positive because the order is counter-clockwise.
    const double ax = v[2 * a], ay = v[2 * a + 1], bx = v[2 * b], by = v[2 * b + 1], cx = v[2 * c], cy = v[2 * c + 1];
    return 0.5 * ((bx - ax) * (cy - ay) - (cx - ax) * (by - ay));
}

// A valid triangulation of a simple polygon: n - 2 clockwise triangles, each inside
// the polygon, together covering its area, every vertex used.
void expectTriangulates(const std::vector<float>& ccw, const char* name) {
    SCOPED_TRACE(name);
    EarClippingTriangulator t;
    const int n = static_cast<int>(ccw.size() / 2);
    // Built from the original order for both passes, since reversing the list does not change the
    // shape and this keeps Boost's area positive.
    const BPolygon poly = toBoost(ccw);
    for (bool reversed : {false, true}) {
        std::vector<float> v = ccw;
        if (reversed) GeometryUtils::reverseVertices(v, 0, static_cast<int32_t>(v.size()));
        const std::vector<int> tri = indicesOf(t.computeTriangles(v));
        // Must be an ASSERT: the loop below reads indices in threes and would run past the end on
        // a wrong count.
        ASSERT_EQ(tri.size(), static_cast<size_t>(3 * (n - 2)));
        double total = 0;
        std::set<int> used;
        for (size_t k = 0; k < tri.size(); k += 3) {
            const double a = signedArea(v, tri[k], tri[k + 1], tri[k + 2]);
            EXPECT_LE(a, 0) << "triangle " << k / 3 << " must be clockwise";
            total += -a;
            const double cx = (v[2 * tri[k]] + v[2 * tri[k + 1]] + v[2 * tri[k + 2]]) / 3.0;
            const double cy = (v[2 * tri[k] + 1] + v[2 * tri[k + 1] + 1] + v[2 * tri[k + 2] + 1]) / 3.0;
            // A flat triangle has its centroid on an edge, and within() excludes the boundary, so
            // slivers are skipped. The centroid catches triangles cut across a notch.
            if (a < -1e-9) {
                EXPECT_TRUE(bg::within(BPoint(cx, cy), poly)) << "triangle " << k / 3 << " outside";
            }
            used.insert(tri[k]);
            used.insert(tri[k + 1]);
            used.insert(tri[k + 2]);
        }
        // Triangles that overlap or leave a gap would make the sum differ from the polygon's area.
        EXPECT_NEAR(total, bg::area(poly), 1e-4);
        EXPECT_EQ(used.size(), static_cast<size_t>(n));
    }
}

TEST(EarClipping, Squares) {
    EarClippingTriangulator t;
    const std::vector<float> ccw = {0, 0, 1, 0, 1, 1, 0, 1};
    const std::vector<int> a = indicesOf(t.computeTriangles(ccw));
    ASSERT_EQ(a.size(), 6u);
    for (size_t k = 0; k < 6; k += 3) EXPECT_LT(signedArea(ccw, a[k], a[k + 1], a[k + 2]), 0);
    const std::vector<float> cw = {0, 0, 0, 1, 1, 1, 1, 0};
    EXPECT_EQ(t.computeTriangles(cw).size, 6);
}

TEST(EarClipping, SmallInputs) {
    EarClippingTriangulator t;
    const std::vector<float> tri = {0, 0, 1, 0, 0, 1};
    EXPECT_EQ(t.computeTriangles(tri).size, 3);
    // Lengths 0, 2 and 4 are zero, one and two vertices, too few for a triangle, and give an empty
    // result instead of an error.
    for (size_t len : {0u, 2u, 4u}) {
        const std::vector<float> v(len, 1.0f);
        EXPECT_EQ(t.computeTriangles(v).size, 0) << len;
    }
    // The result is the triangulator's own array, reused.
    ShortArray& first = t.computeTriangles(tri);
    EXPECT_EQ(&first, &t.computeTriangles(tri));
}

TEST(EarClipping, OffsetIsAddedToIndices) {
    EarClippingTriangulator t;
    const std::vector<float> v = {9, 9, 9, 9, 0, 0, 1, 0, 1, 1, 0, 1, 9, 9};
    // Offset and count are in floats, while indices count vertices of the whole list: offset 4 is
    // vertex 2 and 8 floats are 4 vertices, so indices run from 2 to 5.
    const std::vector<int> idx = indicesOf(t.computeTriangles(v, 4, 8));
    ASSERT_EQ(idx.size(), 6u);
    for (int i : idx) {
        EXPECT_GE(i, 2);
        EXPECT_LE(i, 5);
    }
    // Offset 8 plus count 8 needs 16 floats, but the list has 14.
    EXPECT_THROW(t.computeTriangles(v, 8, 8), ruv::IndexError);
    ruv::utils::FloatArray fa{0, 0, 2, 0, 2, 2, 0, 2};
    EXPECT_EQ(t.computeTriangles(fa).size, 6);
}

TEST(EarClipping, ConcaveShapesMatchBoostArea) {
    // The L has 6 vertices, so 4 triangles must cover its area of 4 + 2 = 6.
    expectTriangulates({0, 0, 4, 0, 4, 1, 1, 1, 1, 3, 0, 3}, "L");
    expectTriangulates({0, -3, 1, -1, 3, 0, 1, 1, 0, 3, -1, 1, -3, 0, -1, -1}, "star");
    expectTriangulates({0, 0, 5, 0, 5, 5, 4, 5, 4, 1, 1, 1, 1, 5, 0, 5}, "U");
    expectTriangulates({0, 0, 6, 0, 6, 1, 1, 1, 1, 2, 6, 2, 6, 3, 1, 3, 1, 4, 6, 4, 6, 5, 0, 5}, "comb");
    // A regular 40-gon and a spiky 30-gon.
    std::vector<float> circle, spiky;
    for (int i = 0; i < 40; i++) {
        const double a = 2 * std::numbers::pi * i / 40;
        circle.push_back(static_cast<float>(10 * std::cos(a)));
        circle.push_back(static_cast<float>(10 * std::sin(a)));
    }
    for (int i = 0; i < 30; i++) {
        // Even vertices lie at radius 10 and odd ones at 4, 5 or 6, so the notches differ in
        // depth.
        const double a = 2 * std::numbers::pi * i / 30, r = i % 2 == 0 ? 10 : 4 + (i % 3);
        spiky.push_back(static_cast<float>(r * std::cos(a)));
        spiky.push_back(static_cast<float>(r * std::sin(a)));
    }
    expectTriangulates(circle, "40-gon");
    expectTriangulates(spiky, "spiky");
}

TEST(EarClipping, DegenerateInputStillGivesTriangles) {
    EarClippingTriangulator t;
    const std::vector<float> line = {0, 0, 1, 0, 2, 0, 3, 0};
    // With no proper ears the call must still finish with n - 2 = 2 triangles. Only the count is
    // checked, since collinear, self-crossing or NaN input has no meaningful area to compare.
    EXPECT_EQ(t.computeTriangles(line).size, 6);
    const std::vector<float> bowtie = {0, 0, 2, 2, 2, 0, 0, 2};
    EXPECT_EQ(t.computeTriangles(bowtie).size, 6);
    const std::vector<float> nan = {0, 0, NAN, 1, 1, 1, 0, 1};
    EXPECT_EQ(t.computeTriangles(nan).size, 6);
}

TEST(EarClipping, IndicesStayWithin16Bits) {
    EarClippingTriangulator t;
    std::vector<float> big(2 * 32770, 0.0f);
    // 32769 vertices would need index 32768, one more than a signed 16-bit value holds. The list
    // itself is long enough, so the error comes from the vertex count and not from the range.
    EXPECT_THROW(t.computeTriangles(big, 0, 2 * 32769), ruv::ArgumentError);
}

TEST(EarClipping, ReuseAllocatesNothing) {
    EarClippingTriangulator t;
    const std::vector<float> l = {0, 0, 4, 0, 4, 1, 1, 1, 1, 3, 0, 3};
    // The first call lets the internal arrays grow to the needed size; the counted calls must then
    // get by with that storage.
    t.computeTriangles(l);
    ruv::test::AllocScope scope;
    for (int i = 0; i < 20; i++) t.computeTriangles(l);
    EXPECT_EQ(scope.count(), 0);
}

}  // namespace

}  // namespace test_triangulation
