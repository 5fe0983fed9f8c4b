// Poses as the inspector gives them (positions, Euler degrees applied z, x, then y) turned into
// the directions a test checks gestures against.
'use strict';

const rad = (d) => (d * Math.PI) / 180;

const sub = (a, b) => a.map((v, i) => v - b[i]);
const dot = (a, b) => a.reduce((s, v, i) => s + v * b[i], 0);
const length = (a) => Math.sqrt(dot(a, a));

// The screen's right and the view direction of a camera with Euler angles [x, y, z].
function cameraAxes([ex, ey, ez]) {
  const [cx, sx, cy, sy, cz, sz] = [Math.cos(rad(ex)), Math.sin(rad(ex)), Math.cos(rad(ey)), Math.sin(rad(ey)),
                                    Math.cos(rad(ez)), Math.sin(rad(ez))];
  const right0 = [cz, sz * cx, sz * sx];  // (1,0,0) after the z and x turns
  const right = [right0[0] * cy + right0[2] * sy, right0[1], -right0[0] * sy + right0[2] * cy];
  const forward = [sy * cx, -sx, cy * cx];
  return { right, forward };
}

// Smallest signed difference of two angles in degrees.
function angleDelta(a, b) {
  return ((((b - a) % 360) + 540) % 360) - 180;
}

module.exports = { sub, dot, length, cameraAxes, angleDelta };
