#pragma once
// The Box2D shapes a collider asks for (private to the physics folder).
#include <box2d/box2d.h>

#include <vector>

#include "platform/physics/Collider2D.h"

namespace eng {

struct Collider2D::Shapes {
    std::vector<b2PolygonShape> polygons;
    std::vector<b2CircleShape> circles;
    std::vector<b2EdgeShape> edges;
    size_t size() const { return polygons.size() + circles.size() + edges.size(); }
    // i-th shape in the order polygons, circles, edges.
    const b2Shape& at(size_t i) const {
        if (i < polygons.size()) return polygons[i];
        i -= polygons.size();
        if (i < circles.size()) return circles[i];
        return edges[i - circles.size()];
    }
};

// Splits a simple outline (either winding) into convex pieces Box2D accepts: the outline
// itself when convex with at most b2_maxPolygonVertices points, else triangles.
void AddPolygonPieces(std::vector<b2Vec2> pts, std::vector<b2PolygonShape>& out);

}  // namespace eng
