#pragma once
// Running effects over whole clips. A looping clip is run through twice and only the second
// pass is kept: the effect's memory at the start then holds the tail of the end, so the
// clip joins seamlessly when it repeats.
#include <cstddef>
#include <vector>

#include "Clip.h"
#include "Dsp.h"

namespace hg::synth {

// p(inL, inR, outL, outR) once per frame; the result replaces the clip's samples.
template <class P>
void Process(Clip& c, P&& p) {
  const int passes = c.looping ? 2 : 1;
  for (int pass = 0; pass < passes; ++pass) {
    const bool keep = pass == passes - 1;
    for (std::size_t i = 0; i < c.Frames(); ++i) {
      const double inL = c.left[i], inR = c.IsStereo() ? c.right[i] : inL;
      double outL = 0, outR = 0;
      p(inL, inR, outL, outR);
      if (!keep) continue;
      if (c.IsStereo()) {
        c.left[i] = outL;
        c.right[i] = outR;
      } else {
        c.left[i] = 0.5 * (outL + outR);
      }
    }
  }
}

// A copy of the clip through the room reverb (wet only).
inline Clip Reverberate(const Clip& in, double room, double damp) {
  Clip wet = in;
  Reverb rv(room, damp);
  Process(wet, [&](double l, double r, double& ol, double& orr) { rv.Process(0.5 * (l + r), ol, orr); });
  return wet;
}

// Low-pass both channels (two poles of a biquad).
inline void LowPass(Clip& c, double hz, double q = 0.707) {
  Biquad fl = Biquad::LowPass(hz, q), fr = Biquad::LowPass(hz, q);
  Process(c, [&](double l, double r, double& ol, double& orr) {
    ol = fl.Process(l);
    orr = fr.Process(r);
  });
}

inline void HighPass(Clip& c, double hz) {
  Biquad fl = Biquad::HighPass(hz, 0.707), fr = Biquad::HighPass(hz, 0.707);
  Process(c, [&](double l, double r, double& ol, double& orr) {
    ol = fl.Process(l);
    orr = fr.Process(r);
  });
}

// A copy through a ping-pong echo (wet only), each repeat darker than the last.
inline Clip Echo(const Clip& in, double delaySeconds, double feedback, double darkHz) {
  Clip wet = in;
  const auto n = static_cast<std::size_t>(delaySeconds * kRate);
  std::vector<double> bl(n > 0 ? n : 1, 0.0), br(bl.size(), 0.0);
  std::size_t pos = 0;
  OnePole dl(darkHz), dr(darkHz);
  Process(wet, [&](double l, double r, double& ol, double& orr) {
    const double yl = bl[pos], yr = br[pos];
    bl[pos] = dl.Process(0.5 * (l + r) + yr * feedback);  // crosses over: left feeds right
    br[pos] = dr.Process(yl * feedback);
    if (++pos == bl.size()) pos = 0;
    ol = yl;
    orr = yr;
  });
  return wet;
}

}  // namespace hg::synth
