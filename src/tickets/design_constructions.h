#pragma once

// Wheels built, not searched: the designs of finite geometries and of the
// binary Golay code, derived and cut down to the pool where they are larger.

#include <vector>

#include "tickets/search_shape.h"

namespace tickets::detail {

/// The lines of the projective plane PG(2, q): S(2, q+1, q²+q+1).
std::vector<Mask> projectivePlane(int q);
/// The lines of the affine plane AG(2, q): S(2, q, q²).
std::vector<Mask> affinePlane(int q);
/// The circles of the inversive plane of order q, the images of the line
/// over GF(q) under the maps x -> (ax+b)/(cx+d) of the line over GF(q²):
/// S(3, q+1, q²+1).
std::vector<Mask> inversivePlane(int q);
/// The octads of the extended binary Golay code: the Witt design S(5, 8, 24).
std::vector<Mask> wittDesign();
/// A Steiner system S(t, k, q+1) on the projective line over GF(q) that
/// PSL(2, q) carries onto itself, made of whole orbits of k-subsets (the
/// method of Kramer and Mesner); empty if there is none (or the orbits are
/// too many to look at). Denniston's S(5, 7, 28) is one, for q = 27.
std::vector<Mask> projectiveLineDesign(int q, int k, int t);

/// The smallest of these designs that gives a covering of the shape (t == p):
/// one with t and k larger by d, derived d times, and one on more points
/// with those points taken out (each ticket filled up again from the pool).
/// Empty where none fits.
std::vector<Mask> constructedWheel(const Shape &s);

} // namespace tickets::detail
