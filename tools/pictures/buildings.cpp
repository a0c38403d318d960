/*
 * Paints house fronts and tower blocks pixel by pixel, working out from each position which part
 * of the building lies there. Each painter forks its own noise from the scene, then makes one
 * shade() pass in which the layers are blended back to front into a local colour. That colour goes
 * onto the canvas last, with the outline's coverage as opacity, so the edges stay soft. Windows
 * have no stored list: a pixel's grid cell serves as the window's identity, and a hash of it
 * decides whether the window is lit.
 */
#include "buildings.h"

#include <cmath>

#include "light.h"
#include "shapes.h"

namespace pictures {

namespace {
// Uses floor rather than truncation, so negative input also lands in 0 … 1: −0.25 gives 0.75.
float fract(float v) {
  return v - std::floor(v);
}
}  // namespace

void facade(Scene& s, const Facade& f) {
  const Noise n = s.noise.fork(3000 + f.salt);
  const Region& w = f.wall;
  const float width = w.x1 - w.x0, height = w.y1 - w.y0;
  const float roof_top = w.y0 - f.roof_height;
  // The region is 5% of the width larger on each side because the eaves reach 0.54 of the width
  // from the middle, 4% past the wall; the rest is room for the soft edge.
  s.canvas.shade(Region{w.x0 - width * 0.05f, roof_top, w.x1 + width * 0.05f, w.y1}, [&](glm::vec2 p,
                                                                                         Rgb& c) {
    const float u = (p.x - w.x0) / width, v = (p.y - w.y0) / height;
    const float light = 1.0f - 0.45f * f.shade;
    // The roof: a gable's triangle or a hip roof's trapezoid, eaves overhanging.
    if (p.y < w.y0 + s.px) {
      // Half the roof's width at this height, as a fraction of the wall's. A gable shrinks from
      // 0.54 through 0.27 halfway up to 0 at the ridge; a hip roof stops at 0.29, and −1 ends it
      // above the ridge.
      const float up = (w.y0 - p.y) / f.roof_height;  // 0 eaves, 1 ridge
      const float reach =
          f.roof == Roof::gable ? 0.54f * (1.0f - up) : (up < 1.0f ? 0.54f - 0.25f * up : -1.0f);
      const float d = (std::fabs(u - 0.5f) - reach) * width;
      const float a = coverage(d, s.px * 1.2f) * (up <= 1.0f ? 1.0f : 0.0f);
      if (a <= 0.0f) return;
      // 160 courses to a picture unit, so a roof 0.1 high has 16. The course number times 0.5
      // shifts alternate courses by half a tile.
      const float course = fract(up * f.roof_height * 160.0f);
      const float tile = fract(u * width * 90.0f + std::floor(up * f.roof_height * 160.0f) * 0.5f);
      const float grain = n.fbm(p * 300.0f, 2) * 0.1f;
      const float t =
          (0.75f + 0.25f * smooth(0.0f, 0.3f, course)) * (0.85f + 0.15f * smooth(0.0f, 0.15f, tile)) + grain;
      const float side = u < 0.5f ? 1.05f : 0.8f;
      blend(c, f.tiles * t * side * light, a);
      return;
    }
    // Below the eaves, the side strips added for the overhang are not wall.
    if (u < 0.0f || u > 1.0f) return;
    const float a = coverage(std::max(w.x0 - p.x, p.x - w.x1), s.px);
    const float stain = n.fbm(glm::vec2(p.x * 30.0f, p.y * 12.0f), 4);
    Rgb colour = f.plaster * (0.9f + 0.1f * stain + 0.05f * n.fbm(p * 400.0f, 2));
    colour *= 1.0f - 0.25f * smooth(0.12f, 0.0f, v);  // the eaves' shadow
    if (f.timber) {
      // Posts, rails and braces of a timber frame, one storey per window row.
      const float storey = v * f.rows, col = u * f.columns;
      const float fs = fract(storey), fc = fract(col);
      const float bw = 0.06f;
      // Rails run along the top and bottom of each cell and posts along its sides. The last term
      // is a diagonal brace whose direction is hashed per cell: above 0.5 it falls from top left
      // to bottom right.
      const bool beam = fs < bw || fs > 1.0f - bw * 0.5f || fc < bw * 0.6f || fc > 1.0f - bw * 0.6f ||
                        std::fabs(fs - (n.hash01(static_cast<int>(col), static_cast<int>(storey)) > 0.5f
                                            ? fc
                                            : 1.0f - fc)) < bw * 0.7f;
      const bool in_window =
          std::fabs(fc - 0.5f) < f.window * 0.5f && std::fabs(fs - 0.5f) < f.window * 0.45f;
      if (beam && !in_window)
        colour = hex(0x3a2418) * (0.8f + 0.3f * n.fbm(glm::vec2(p.x * 200.0f, p.y * 50.0f), 2));
    }
    // The windows, one per cell of the grid.
    const float cu = u * f.columns, cv = v * f.rows;
    const int ci = static_cast<int>(cu), cj = static_cast<int>(cv);
    // The window's centre sits at 55% of the cell's height, slightly below the middle.
    const glm::vec2 cell(fract(cu) - 0.5f, fract(cv) - 0.55f);
    const glm::vec2 half(f.window * 0.5f * 0.8f, f.window * 0.5f);
    const glm::vec2 cell_px(width / f.columns, height / f.rows);
    // Back in picture units, so that distances are true and the frame is equally thick on both
    // axes even when cells are not square.
    const glm::vec2 q = cell * cell_px;
    const glm::vec2 hq = half * cell_px;
    const float d =
        f.arched ? arch(q, glm::vec2(0.0f, hq.y), hq.x, hq.y * 2.0f) : box(q, glm::vec2(0.0f), hq);
    const float frame_w = std::min(hq.x, hq.y) * 0.18f;
    if (f.shutters) {
      // Taking |q.x| mirrors the two sides, so one box draws both shutters, from 1.05 to 1.95
      // half-widths out.
      const float sd = box(glm::vec2(std::fabs(q.x) - hq.x - hq.x * 0.5f, q.y), glm::vec2(0.0f),
                           glm::vec2(hq.x * 0.45f, hq.y));
      const float slats = 0.8f + 0.2f * smooth(0.3f, 0.6f, fract(q.y / (hq.y * 0.15f)));
      blend(colour, f.shutter * slats, coverage(sd, s.px));
    }
    // Subtracting frame_w grows the window's outline by that much. The pane is blended over it
    // later with the plain outline, which leaves a ring of frame; the order matters.
    blend(colour, f.frame, coverage(d - frame_w, s.px));
    const bool glowing = n.hash01(ci, cj) < f.lit;
    Rgb pane = glowing ? f.glow * (0.8f + 0.4f * n.hash01(ci, cj, 1))
                       : f.glass * (0.8f + 0.6f * smooth(-hq.y, hq.y, -q.y) * n.hash01(ci, cj, 2));
    // The smaller of two line distances gives a cross: one bar down the middle, one a little above
    // the centre.
    const float bar = std::min(std::fabs(q.x), std::fabs(q.y + hq.y * 0.2f)) - frame_w * 0.4f;
    pane = glm::mix(pane, f.frame * 0.9f, coverage(bar, s.px));
    blend(colour, pane, coverage(d, s.px));
    if (f.flower_boxes) {
      // Geraniums: a tangle of leaves and red blooms over a wooden box.
      const glm::vec2 box_centre(0.0f, hq.y * 1.3f);
      const float box_d = box(q, box_centre, glm::vec2(hq.x * 1.15f, hq.y * 0.12f));
      // Noise added to the distance makes the outline ragged. The blooms go on before the box, so
      // the box hides their lower part.
      const float blooms_d =
          ellipse(q, box_centre - glm::vec2(0.0f, hq.y * 0.25f), glm::vec2(hq.x * 1.3f, hq.y * 0.32f)) +
          n.fbm(p * 700.0f, 2) * hq.y * 0.15f;
      const float red = smooth(0.0f, 0.3f, n.fbm(p * 1400.0f, 2));
      blend(colour, glm::mix(hex(0x2a5a1a), hex(0xe02a30), red), coverage(blooms_d, s.px));
      blend(colour, hex(0x5a3a22), coverage(box_d, s.px));
    }
    // A sill under each window throws a little shadow.
    blend(colour, colour * 0.6f,
          coverage(box(q, glm::vec2(0.0f, hq.y + frame_w * 1.5f), glm::vec2(hq.x * 1.2f, frame_w * 0.6f)),
                   s.px) *
              0.7f);
    blend(c, colour * light, a);
  });
}

void tower(Scene& s, const Tower& t) {
  const Noise n = s.noise.fork(3500 + t.salt);
  const Region& b = t.body;
  const float width = b.x1 - b.x0;
  s.canvas.shade(Region{b.x0, b.y0 - t.spire - width * 0.4f, b.x1, b.y1}, [&](glm::vec2 p, Rgb& c) {
    const float u = (p.x - b.x0) / width;
    float top = b.y0;
    // y grows downward, so adding to top lowers the roofline. With a width of 0.1 the outer 18% on
    // each side starts 0.05 lower, the next 14% starts 0.022 lower, and the middle keeps its full
    // height.
    if (t.stepped)
      top +=
          std::fabs(u - 0.5f) > 0.32f ? width * 0.5f : (std::fabs(u - 0.5f) > 0.18f ? width * 0.22f : 0.0f);
    // A needle whose half-width grows from zero at the tip to 4% of the tower's width at its foot.
    // The test for a positive height also guards the division.
    const float spire = t.spire > 0.0f ? coverage(std::fabs(p.x - (b.x0 + b.x1) * 0.5f) -
                                                      width * 0.04f * (p.y - (b.y0 - t.spire)) / t.spire,
                                                  s.px) *
                                             (p.y > b.y0 - t.spire ? 1.0f : 0.0f)
                                       : 0.0f;
    const float body = coverage(top - p.y, s.px) * (u >= 0.0f && u <= 1.0f ? 1.0f : 0.0f);
    const float a = std::max(body, spire);
    if (a <= 0.0f) return;
    // Left face catches the light; the glass reflects the sky, brighter higher up.
    const float light = 0.65f + 0.35f * (1.0f - u);
    Rgb colour = glm::mix(t.wall, t.sky_tint, 0.25f + 0.2f * smooth(b.y1, b.y0, p.y)) * light;
    // Floors are counted from the local top, so on a stepped tower each setback starts its own
    // count.
    const float floor = (p.y - top) / t.floor_height;
    // At least four bays however narrow the tower: a width of 0.1 gives 22, a width of 0.01 gives
    // 4 instead of 2.2.
    const float bay = u * std::max(4.0f, width * 220.0f);
    const int fi = static_cast<int>(floor), bi = static_cast<int>(bay);
    const bool window =
        fract(floor) > 0.3f && fract(bay) > 0.18f && fract(bay) < 0.82f && p.y > top + t.floor_height * 0.5f;
    if (window) {
      // Slow noise moves the threshold across the tower, so lit windows gather in patches instead
      // of being spread evenly.
      const bool on = n.hash01(bi, fi) < t.lit * (0.7f + 0.6f * n.fbm(glm::vec2(u * 2.0f, floor * 0.05f), 2));
      colour = on ? t.glow * (0.75f + 0.5f * n.hash01(bi, fi, 1)) : colour * 0.55f + t.sky_tint * 0.12f;
    }
    colour *= 0.95f + 0.08f * n.fbm(p * 200.0f, 2);
    blend(c, colour, a);
  });
}

}  // namespace pictures
