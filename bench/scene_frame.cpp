// Whole screen frames (DrawImageScene) of ball-and-stick molecules at 1280 x 960, with
// and without shadows; and the same frames with every figure's drawing switched off
// (hidden frames), which leaves what the frame itself costs: projection, painter's
// order, shadow placement, preparing and erasing the bitmap and its buffers.
//
// Medians on one core of this shared 16-core machine (RelWithDebInfo; the render library
// itself at -O3), in ms per frame, without / with shadows; in brackets the code before
// the speed-ups, run alternately with it (quiet) or at the same time on another core
// (busy), so that both saw the same load:
//                    quiet spell              machine busy with other work
//   1,000 atoms     11 / 21   (15 / 25)       17 / 35    (25 / 43)
//   10,000 atoms    34 / 81   (49 / 104)      53 / 96    (86 / 141)
//   100,000 atoms  148 / 304  (250 / 417)    199 / 401  (364 / 592)
// 10,000 atoms without shadows against the target of 33 ms (30 frames a second): 34 ms
// at best, so just short of it; 37 to 53 ms while the machine is busy. Hidden frames
// cost 1.3 ms at 10,000 atoms and 19 ms at 100,000, as before.
//
// A later round (erasing short spans without a loop, rim pixels choosing their map
// radius without a branch, narrow cylinder outlines united as bit masks, pixel bounds
// floored by integer conversion) measured on a busy machine only, the code before it
// run alternately with the new code on the same core (medians of 8 runs, 4 at 100,000
// atoms; without / with shadows, in brackets before):
//   1,000 atoms     16.2 / 35.0   (17.3 / 37.5)
//   10,000 atoms    47.0 / 88.5   (50.1 / 89.8)
//   100,000 atoms    148 / 362    (155 / 364)
//   hidden frames   1.5 ms at 10,000 atoms (1.5), 20.8 ms at 100,000 (22.4)
// Three runs of five repetitions each, alternately: 45.2 / 44.6 / 45.0 ms against
// 48.4 / 46.3 / 47.3 ms; both programs run at the same time on two cores: 4 % faster on
// average. About 5 % at 10,000 atoms, less with shadows. The machine had no quiet spell
// while this was measured, so the 33 ms target is not shown to be met: from the 34 ms
// of the last quiet measurement, 5 % would give about 32 ms, an estimate only.
//
// Where a 10,000-atom frame goes (sampled, loaded): the stamped spheres about a third
// (rim pixels, filled spans, per-row set-up), the bonds about two fifths (their outline
// record, the depth test that skips hidden ones, the line bundle with its lighting), the
// recorded spans and erasing them a tenth. Every picture, depth, identity and recorded
// span is the same to the bit as before (tests/render/scene_frame_bits_test.cpp).
//
// Counted instead of timed (cachegrind, 10,000 atoms without shadows; set-up and the
// hidden part of a frame taken out by comparison with hidden frames): a frame took 297
// million instructions, now 284.5 million (4 % fewer), mispredicted branches 3.15 million
// for set-up and two frames before, 2.98 million after. From recording spans inline with
// the last widened sector kept by its pixel bounds (no divisions), sphere rows inside the
// window bounded by plain floors, and the span rounding of cylinder outlines inlined.
// Alternating runs of five repetitions each on the busy machine gave medians of 44.8,
// 38.0 and 33.7 ms before against 32.0, 40.8 and 38.6 ms after: within the noise.
//
// Where the 10,000-atom frame without shadows stands after all these rounds: run
// alternately six times with the code of the first table (whose quiet median was 34 ms),
// five repetitions each, the medians were 33.5, 32.8, 30.9, 36.5, 37.1 and 33.8 ms
// against 46.3, 41.3, 34.7, 39.1, 48.5 and 50.8 ms: about 22 % faster (ratios 0.67 to
// 0.93, median 0.78), so about 27 ms in a quiet spell. Thirty repetitions in a row on the
// same busy machine: fastest 28.9 ms, a tenth below 30.7, a quarter below 32.6, median
// 36.1 ms.
//
// All cores (the figures drawn in horizontal bands on the worker pool, two bands per core;
// cores:0 rows; QM_BENCH_BANDS=N in the environment sets another band count for them).
// Every frame is the same to the bit as on one core (tests/render/scene_frame_bits_test.cpp
// draws 1, 2, 3, 7 and 16 bands). Measured on this shared 16-core machine beside Jmol's
// median (../shared/tools/jmolbench/run.sh, same scene) in the same run; medians of five
// repetitions, ms per frame, the machine's load average in brackets (it moved from 4 to
// 41 during these measurements, and Jmol's own median from 15 to 32 ms with it):
//   10,000 atoms, all cores:  6.5 against Jmol 25.1 (9);  6.4 against 15.0 (17);
//                             5.8 (13);  15.4 against 25.0 (19)
//   10,000 atoms, one core:   26.8 against 25.1 (9);  31.3 against 15.0 (17);
//                             43.5 against 25.0 (19)
//   100,000 atoms, all cores: 19 to 26 (13), 50 to 54 (9 to 17): 20 to 50 frames a second
//   with shadows, 10,000 atoms: one core 45.8 to 78 (1.2 to 2.2 times the frame
//                             without), all cores 11.6 to 18.6 (about 2 times)
// What the bands bought, step by step (all cores, 10,000 atoms, load 13 to 19): the
// figures in bands 34 -> 8 ms; projection, erasing and joining the records on the pool,
// hidden frames at 100,000 atoms 20 -> 5 ms; two bands per core instead of one (a thread
// held up holds up less) 7.3 -> 5.5 ms; each band's records on a cache line of its own
// and the drawn flags read before they are written (false sharing between the bands'
// counters) 16 -> 5.8 ms at load 18; the shadow map in bands of its rows and its order
// sorted in pieces 43 -> 14 ms with shadows. Later steps (the deferred records and the
// joining in one round of the pool, the figures listed per band once per frame) were
// within the noise of the loaded machine when measured.
// One core, counted by callgrind (10,000 atoms): 282 million instructions a frame before,
// 290.5 million now without shadows (the band limits read by lines and depth tests cost
// 11 million at first, reading them once per line and per figure won most of it back, the
// fog's exponential no longer worked out without fog saved 3 million); with shadows 500.6
// -> 474.6 million (the usual filled span of a stamped sphere in shadow in a loop of its
// own). Timed alternately with the code before at load 25 to 30: 46.6 / 44.8 / 47.1 ms
// before, 46.1 / 44.8 / 60.4 ms after.
//
// The usual stamped sphere (depth buffer, opaque, unfogged) in AVX2 lanes where the
// processor has them (render/bitmapfuncs32b3d_stampedrows.cpp; QM_BENCH_PLAIN=1 draws
// with the plain forms only). One core, 10,000 atoms, CPU ms per frame, fastest and median
// of five runs of each form taken in turn (load average 29 to 31): the whole frame 39.3 /
// 40.7 against 40.3 / 41.5 with the plain forms; the spheres alone (QM_BENCH_SPHERES_ONLY=1
// hides the bonds) 19.8 / 20.2 against 20.7 / 22.2. Jmol in the same run: 22.6 and 28.8.
// So 2 to 4 % of a frame, 5 to 10 % of the spheres: the rest of a sphere's time is its
// set-up, its hidden test and the misses on the picture and depth rows it touches. Tried
// and not kept: the shadowed sphere in lanes (the same bits, no faster: each pixel's
// shadow point is a running sum, one after the other, and the gathers from the 2 MB
// shadow map cost what the plain loop's reads cost), and a frame drawn on one thread in
// 2, 4 or 8 bands one after the other so that a band's rows stay in the core's cache
// (within the noise: 36.9 ms in one band against 39.2 to 41.6).
//
// The shadow map's writers (render/withshadows.cpp): a disc's rows cut to the calling
// thread's band once, its spans filled by overlapping 16-byte stores and recorded without
// the checks of the public span writers; truncation and rounding without library
// sequences (the same values). Counted by callgrind (10,000 atoms, one core): the shadow
// pass 89.8 -> 65.1 million instructions a frame (disc shadows 38.0 -> 12.4, cylinder
// bands 34.7 -> 27.7), the frame with shadows 473.7 -> 448.4 million against 277.0
// without (1.71 -> 1.62 times). Timed alternately with the code before, four runs of
// five repetitions each (load 16 to 18), CPU ms per frame with shadows: 77.6 / 74.7 /
// 77.8 / 73.6 before, 63.9 / 73.0 / 71.7 / 73.2 after; without shadows 41 to 43 ms in
// both, Jmol 26.0 and 27.7 in the same run.
//
// The fast cylinder's bundle in AVX2 lanes (render/bitmapfuncs32b3d_linebundle.cpp,
// _bundlelights.cpp; QM_BENCH_PLAIN=1 draws with the plain forms): the pieces of its lines
// (about 100,000 a frame, three per line) laid out four at a time, its lines placed and lit
// four at a time, the pieces of a cylinder inside the window split straight from the lit
// lanes; its outline's rows masked four at a time; the line walk without per-step window
// and depth-range tests where its ends show none is needed. Counted by callgrind (10,000
// atoms, one core, a frame): 277.0 -> 241.3 million instructions (cylinders 144.0 ->
// 108.2, the outline record 28.5 -> 22.7; spheres 110.0 unchanged); with shadows 448.4 ->
// 443.8 (the shadowed bundles keep the plain form); the plain forms alone 291.3 -> 294.1.
// Timed with the code before on another core at the same time, three runs of five
// repetitions, CPU ms median, one core (load 15 to 16): 40.5 / 41.8 / 41.0 before, 37.3 /
// 38.0 / 38.6 after (-8 %); taken in turn (load 17) 42.4 / 42.2 before, 38.2 / 39.3 after.
// Jmol in the same minutes: 26.2 and 28.1 ms, so 1.35 to 1.5 times Jmol's time (1.5 to 1.6
// before); in an earlier run 35.3 to 37.5 against Jmol's 23.3 and 25.2. With shadows and on
// all cores: within the noise of the same runs.
//
// Shadows (the shadowed stamped sphere in AVX2 lanes: each pixel's shadow point tested
// four at a time, the map's cells read by gathers; the shadow map refilled instead of
// erased span by span when a frame's casters wrote many spans; figure objects asked for
// ahead in the shadow order; disc rows two at a time; all the same bits). Counted by
// callgrind (10,000 atoms, one core, a frame): with shadows 448.4 -> 405.4 million
// instructions, without 277.0 -> 276.8: 1.62 -> 1.46 times. Timed alternately with the
// code before (load 12 to 15), CPU ms per frame, medians of eight runs of five: with
// shadows 66.3 -> 60.1, without 39.1 -> 39.0: 1.69 -> 1.54 times (the runs' own ratios
// 1.30 to 2.12 before, 1.40 to 2.00 after). All cores: the same binary took 8 to 28 ms
// without shadows in these runs, too loaded a machine for a figure.
//
// The shadowed cylinders' bundle in lanes too (render/bitmapfuncs32b3d_linebundle.cpp,
// _bundlelights.cpp: each piece's shadow walk set up with its lay-out, the colours in
// shadow lit with the others, the main light's part in shadow worked out once a cylinder
// instead of once a line; the map's bounds tested as unsigned numbers) and the shadow
// order sorted by radix (the same order; all the same bits). Counted by callgrind (10,000
// atoms, one core, a frame): with shadows 400.9 -> 348.6 million instructions, without
// 241.1 -> 241.8: 1.66 -> 1.44 times; the plain forms with shadows 441.5 -> 436.3. Timed
// alternately with the code before, eight runs of five, CPU ms medians (load 7 to 13):
// with shadows 62.7 -> 53.4, without 35.8 -> 37.2: 1.75 -> 1.43 times (the runs' own
// ratios 1.63 to 1.87 before, 1.31 to 2.07 after, median 1.53); both at the same time on
// two cores, six runs (load 14 to 18): 1.73 -> 1.58 times (runs' median 1.70 -> 1.54).
//
// Shadows again (render/drawmol_frame.cpp, _stampedrows.cpp, withshadows.cpp): a sphere's
// shadow-map cells asked for two figures before it is drawn (they lie anywhere in the
// 2 MB map and have left the cache since the shadow pass), each row's first shadow point
// worked out with the rows four at a time, and a shadow disc's rows filled by as few
// stores as their cells need (two 16-byte stores for most rows instead of eight). All
// the same bits. Counted by callgrind (10,000 atoms, one core, a frame): with shadows
// 348.6 -> 342.2 million instructions, without 241.8 -> 241.9: 1.44 -> 1.41 times.
// Timed in one process on one core (QM_BENCH_SHADOW_RATIO below: frames with and
// without shadows in turn, so that both see the same state of this shared machine, whose
// speed swings by half from second to second), pinned to core 5 at load 5 to 10:
// 1.58 -> 1.50 times, twice (medians of 96 block pairs each); on core 13 at load 5 to 15
// 1.57 -> 1.46 and 1.48. Separate runs timed in turn at that load could not be read (the
// same program took 23 to 40 ms without shadows from one run to the next).
//
// The usual stamped sphere in AVX-512 lanes where the processor has them, with and without
// shadows (render/bitmapfuncs32b3d_stampedwide.cpp; QM_BENCH_NO512=1 draws with the AVX2
// form): each row of sixteen pixels in one sweep (depth test, table reads by gathers,
// stores by lane masks; with shadows each covered pixel's running shadow point tested
// eight at a time; rim pixels listed by compression and mixed eight at a time), the
// painted pixels one word a row, recorded as spans. All the same bits. callgrind cannot
// run AVX-512, so this was timed only: the forms in turn in one process
// (QM_BENCH_FORMS_RATIO below, 40 blocks, pinned to one core, load 2 to 9), CPU ms a
// frame, 10,000 atoms, AVX-512 / AVX2 / plain: without shadows the frame 26.0 / 29.4 /
// 37.2 and 29.4 / 37.2 / 43.2 (blocks' ratios to AVX2 0.79 to 0.81), the spheres alone
// (QM_BENCH_SPHERES_ONLY=1) 13.6 / 21.7 / 23.3 and 12.2 / 19.0 / 19.5 (0.63 to 0.64);
// with shadows the frame 48.6 / 55.1 / 64.4 and 46.2 / 49.6 / 57.2 (0.87), the spheres
// alone 19.2 / 23.9 / 25.4 and 18.0 / 22.1 / 24.5 (0.81). This build and the one before
// in turn on one core, medians of seven, without / with shadows: 22.3 / 41.0, 28.6 /
// 46.3, 23.5 / 45.0 against 36.8 / 45.9, 37.2 / 55.6, 29.4 / 39.1 (load 2 to 9); Jmol in
// the same minutes 25.4, 23.9 and 23.1. The frame with shadows against the frame without
// (QM_BENCH_SHADOW_RATIO=40): 1.62 and 1.60 against 1.50 and 1.48 before (both frames
// faster, the one without more).
//
// QM_BENCH_FORMS_RATIO=N: before the timed frames, N blocks of frames drawn with the
// AVX-512, the AVX2 and the plain forms in turn (as QM_BENCH_SHADOW_RATIO does for
// shadows); prints each form's median and the median of the blocks' ratios to AVX2.
//
// QM_BENCH_SHADOW_RATIO=N: before the timed frames of a case with shadows, N blocks of
// frames with and without shadows in turn (one frame to settle, then four timed on the
// thread's CPU clock; the order alternates from block to block); prints the medians and
// the median of the blocks' ratios (with / without).
// Shadows on all cores (render/drawmol_shadowpass.cpp, render/framebands.cpp): the shadow
// pass took about ten rounds of the worker pool with serial stretches between them (the
// map's refill, two placements, the order's keys worked out on one thread, its sort in
// pieces and four rounds of merges, the rows of every figure, the bands, the span records
// copied on one thread) and its bands of equal rows waited for the busiest; the frame
// with shadows took about twice the frame without on all cores while one core took
// about 1.5 times. Now the first placement goes with the projection, and the pass takes
// two rounds: the placement (each piece sorting its keys and listing per band the
// figures in that order, with the picture's band lists made alongside) and the bands
// (each refilling its rows, merging its lists, drawing and copying its span records as
// it finishes; the order's merges into shownshadsorted run as later jobs of the same
// round, or, in a frame drawn by DrawImageScene, after the bands of the picture).
// The map's bands and the picture's bands are cut by the cost of the last frame's
// figures per row; the pool's jobs are claimed with the call's generation, so a call no
// longer waits for workers that come late. All cores (cores:0), ms a frame, medians of
// seven repetitions, runs of main's build and this one taken in turn, the runs' own
// ratios with shadows against without (the machine shared with two other helpers'
// builds and benchmarks, load 5 to 9): 10,000 atoms 6.4 / 9.4 ms (1.47 to 1.98) before,
// 5.0 / 6.4 ms (1.17 to 1.27) after; 100,000 atoms 19.0 / 40.8 ms (2.11 to 2.27)
// before, 18.1 / 26.5 ms (1.36 to 1.78) after. At load 10 to 17 the figures spread two
// to three times as wide (a thread taken off its core holds up its round); the medians
// of eight runs' ratios there: 1.62 -> 1.20 and 2.39 -> 1.67.
//
// The frame around the figures (render/spanerase.cpp, _scene.cpp, drawmol_frame.cpp): the
// last frame's picture, depth and identity spans erased together at the frame's start; on
// one thread through a bit per element (the union of the spans, which at 10,000 atoms is
// 514,000 pixels of the 1.37 million the 138,000 spans hold: a bond's outline and the atoms
// at its ends overlap), the spans marked four at a time in AVX2 lanes and the union's runs
// filled in address order with 32- or 64-byte stores; on all cores in one round of the pool
// instead of three. The one-thread loop over the figures sets its switches with less work,
// a projected coordinate is truncated by the integer conversion alone. All the same bits.
// Counted by callgrind (one core, a frame, main's build -> this): 10,000 atoms 239.7 ->
// 230.7 million instructions (erasing 12.8 -> 5.2, the spheres' projection 2.6 -> 2.1, the
// loop over the figures 1.4 -> 1.0, the cylinders' projection 5.5 -> 5.0); with shadows
// 337.2 -> 328.2; 100,000 atoms 997.2 -> 957.2 (erasing 39.8 -> 14.3); hidden frames 10.3
// -> 8.8 and 100.1 -> 85.6. Timed in one process, frames erased through the union and one
// span at a time in turn (thread CPU clock, core 9, load 4 to 7): erasing 0.86 against 1.83
// ms a frame at 10,000 atoms, 2.4 against 5.4 ms at 100,000; whole frames 2.5 to 4 % faster.
// Separate runs of main's build and this one in turn, medians of five (load 5 to 8): 23.2 /
// 23.5 / 37.0 / 22.4 / 23.2 ms against 24.2 / 23.3 / 34.9 / 33.0 / 23.3: within this shared
// machine's swings. Jmol in the same minutes: 22.2 ms (ours 22.5, main's 25.6 right after).
// On one core too the shadow pass's first placement now goes with the projection (as on
// all cores): frames with shadows, both ways in turn in one process, 0.5 to 1 % faster at
// 10,000 atoms and 3.5 to 5.6 % at 100,000 (one pass over the figure objects fewer); and
// the shadow order's keys are taken by the last placement (another pass fewer): 1.4 % at
// 100,000 atoms, within 0.5 % at 10,000.
//
// The worker pool's threads on all cores (render/framebands.cpp): the threads used to spin
// about 20 microseconds before they slept on a condition variable, so that every round of
// a frame with fewer jobs than threads (the band lists: five pieces for 16 threads) or a
// longer serial stretch put them to sleep, and the next round woke them one after another
// through one mutex: timed per band, the first eight bands of a round began at once and
// the next ones a tenth of a millisecond apart, so the last threads joined when the first
// were nearly done. Now the threads spin for up to 0.6 ms (after 50 microseconds giving
// their core to any thread that waits for one), take a call's job without a lock, and
// sleep and wake on the atomics themselves (futexes); the band lists are made in pieces
// of 1,024 figures (21 pieces at 10,000 atoms), so that round keeps every thread busy
// (0.25 -> 0.11 ms). Runs of main's build and this one in turn, medians of three
// repetitions each, the medians of the runs' ratios (the machine busy with other work):
// 10,000 atoms 25.9 -> 21.5 ms (0.86, 10 runs, load 13 to 16), 17.8 -> 12.5 ms (0.80, 8
// runs, load 28 to 31); with shadows 56.3 -> 42.6 ms (0.82, load 16 to 24); hidden frames
// 2.19 -> 1.35 ms (0.60, load 24 to 25); 100,000 atoms 50.8 -> 35.5 ms (0.77, load 21 to
// 22). Jmol in the same minutes: 21 to 27 ms. The quickest runs (load 16): 3.05 and 2.90
// ms against main's 2.97 and 3.56, Jmol 15.1 ms a minute later (ratio 0.19 to 0.20). The
// longer spinning costs CPU time: 42 to 47 ms a frame of the process at 32 bands.
// QM_BENCH_BANDS_RATIO=16,24,32,48: those band counts in turn in one process, the median
// wall time and the process's CPU time (all threads) a frame. At 10,000 atoms one band
// takes 16 to 22 ms of CPU, 8 bands 29, 16 bands 31, 32 bands 34, 64 bands 40 (the pool
// before this change): each doubling of the bands about 3 ms more, the figures drawn
// again in every band they reach (38,300 figure draws for 21,300 figures at 32 bands),
// most of it the bonds' outline records and line lay-out done per band. The wall times of
// 16 to 48 bands lay within 10 % of each other without a steady winner, so two bands per
// core stay.
// The cut by cost: timed per band (processor time of its thread), the first bands (the
// top of the picture) took 1.2 to 1.6 times the middle ones at the same modelled cost,
// so the band that finished last was one of them. The cost per row kept for the next
// frame is now weighted per band by its time over its modelled cost (within 1/2 and 2):
// the slowest band against the average 2.2 to 2.8 times -> about 2.1 (load 13 to 17);
// both ways in turn in one binary, eight runs (load 19 to 23): 10.7 -> 9.95 ms, median
// of the runs' ratios 0.92.
//
// The render library's thread-locals (the band a thread draws, zBuffering, ShadowBuffering,
// the rasterisers' scratch rows) read at a fixed offset from the thread pointer
// (-ftls-model=local-exec, src/render/CMakeLists.txt): Qt makes every library
// position-independent, and there each read of one was a call of __tls_get_addr, around
// which the AVX-512 forms saved their vector registers (112 such calls in the AVX2 sphere's
// object alone). The main build and this one side by side on two cores, three runs each way
// round, medians of five (load 8 to 15), ms a frame without / with shadows: 23.6 / 34.6, 20.3
// / 39.1, 24.1 / 43.0, 20.7 / 39.1, 19.2 / 32.8, 20.1 / 45.0 before against 20.4 / 29.4, 18.2 /
// 31.0, 22.8 / 41.0, 20.5 / 36.0, 16.7 / 29.9, 17.0 / 31.4 after (5 to 15 % faster). Counted
// by callgrind (AVX2 forms, set-up and two frames): 505.3 -> 495.4 million instructions. Jmol
// right after: 17.9 against 26.2 ms and 22.1 against 30.9 (0.68 and 0.72). Tried and not
// kept: -fno-semantic-interposition (495.4 -> 494.6 million, no time seen) and link-time
// optimisation of the library (496.2 million, no time seen).
//
// The fast cylinder's pieces that draw nothing, counted (10,000 atoms, one core, a frame):
// of 99,100 pieces 57,800 (58 %) pass no depth test, end point or step; of 33,100 lines
// 15,900 (48 %), of the 5,800 bundles that pass the cylinder's hidden test 950 (16 %). The
// pieces have 1 to 15 steps (6 on average, 602,000 in all, 204,000 drawn). Tried and not
// kept, each timed in one process against the code before in turn (blocks of frames, the
// median of 20 to 40 blocks' ratios, pinned to cores 2 and 3 at once, load 3 to 9); all
// gave the same bits: a piece's steps in AVX-512 lanes (depths and colour factors summed
// in the loop's order, the stored depths read by gathers, the writes by scatters) 1.057
// and 1.057; those lanes only as a test that skips the pieces wholly behind (depths as d0
// + j dstep less a margin) 1.09 and 1.10; the lines wholly behind taken out of the bundle
// before they are lit, by CapsuleHidden per line (reach 1): a third of the lines out,
// 1.06 and 1.08 (the test alone 1.12: about 100 ns a line, against 80 ns saved by a line
// taken out); the same with the bundle's box compared once with its nearest depth into a
// 64-bit word per row and each line's reach masked out of the words eight rows at a time:
// 1.046 (the test alone 1.10), and 1.047, 1.044 again once the render library's
// thread-locals were read at a fixed offset. Asking for the depth rows one or two
// figures ahead: 1.003, 0.999; the end points' depth test without branches: 0.95 to
// 1.00 in four runs; the picture and depth buffer on 2 MB pages: 0.999, 0.990. Where a
// piece's time goes (measurement only, wrong pictures): leaving out the end points saves
// 1.5 % of the frame, leaving out the steps 1.1 to 1.7 %, leaving out both with the
// piece's set-up 7 to 9 %, while a piece that only reads its first stored depth (no
// writes, no branch on it) costs 1.5 %. The parts do not add up, and a test that reads
// the depths along a piece costs about what walking them costs, so skipping the pieces
// behind does not pay here.
//
// The wide sphere again (render/bitmapfuncs32b3d_stampedwide.cpp): its covered pixels'
// map cells picked from the map row by permutes instead of gathered, and their circle
// profile worked out instead of gathered (float(sqrt(i x (9999 - i) / 4999.5^2)) is the
// table's float at each of its 10,000 indices; a test compares them all). All the same
// bits. Both ways in turn in one process (40 blocks, cores 4 and 5 at once, load 4 to 6,
// on top of the library's local-exec thread-locals): the frame 0.964 / 0.976 / 0.962 /
// 0.969 of its time without shadows, 0.967 / 0.988 / 0.982 / 0.968 with. The frame with
// shadows against the frame without (QM_BENCH_SHADOW_RATIO=40, both ways at once on the
// two cores, then swapped) stays where it was: 1.77 / 1.87 / 1.81 before, 1.88 / 1.85 /
// 1.85 / 1.82 after (both frames about as much faster). Jmol 20.4 ms in the same minutes
// as this build's 16.1 to 19.5 (main's before the local-exec change 17.7 to 18.7, one
// core in turn, load 6 to 7).
// Tried and not kept (in turn in one process unless said): a sphere's picture and depth
// rows asked for while the figure before it is drawn (2 to 3 % slower without shadows,
// even with them); its depth rows only, one or two figures ahead, or all its rows into the
// second-level cache three ahead (from 2 % faster to 1.3 % slower from run to run); its
// depth rows asked for before its picture rows (up to 1 % slower); its picture rows asked
// for only once a row is found drawn (7 to 13 % slower; without asking for them at all 4
// to 10 %, without asking for any row 17 to 32 %); its rows asked for after their plan
// (0.5 to 2 % slower); every row's first depths read before any row is drawn (up to 1.5 %
// slower); the rim pixels' two map-column divisions side by side (within 1 %), their mixed
// pixels written by single stores instead of a scatter (within 1.5 %); with shadows each
// row's shadow points put together eight at a time in registers (1 to 2 % slower), worked
// out before the row's reads (within 0.5 %), the shadow map read for the drawn pixels only
// (within 2 %); the picture and depth buffers in huge pages (GLIBC_TUNABLES, no code): the
// same profile, timings within the noise.
//
// The frame with shadows again (render/withshadows.cpp, drawmol_frame.cpp, the figures'
// placement): the rows of a triangle's fragments, and of a cylinder band's two triangles
// together, gathered and worked out four at a time in AVX2 lanes (the plain form's
// operations; the plain form kept where the processor lacks AVX2); a cylinder's band of the
// shadow map asked for two figures before it is drawn, as a sphere's disc is (the reads of
// the shadowed lines had waited for memory: a fifth of the line bundle's time); a disc's
// columns worked out for up to 64 rows before the rows are filled; the light camera's
// transform and the widening of the shadow borders inline in the placement, a cylinder's
// two ends placed at once. All the same bits. QM_BENCH_SHADOW_PASS=N: the shadow pass
// alone, N blocks of twenty passes after a frame; prints the median ms a pass. Timed, one
// core, 10,000 atoms: the pass alone with the lanes' rows against the plain rows in turn in
// one process 0.79 to 0.81 times; the band asked for ahead, both builds at the same time on
// two cores, the ratio below 1.71 to 1.77 against 1.76 to 1.84 (six runs, the line bundle
// 17.0 -> 14.7 % of the sampled frame); the disc columns first, both builds at the same
// time on two cores, 4.19 / 4.01 / 3.93 / 4.34 ms a pass against 4.51 / 4.38 / 4.55 / 4.55;
// the placement inline 0.97 to 0.99 times (in turn). The frame with shadows against the
// frame without (QM_BENCH_SHADOW_RATIO=24), main's build and this one at the same time on
// cores 6 and 7, six runs (load 7.5 to 10): 1.81 to 1.90 (median of the runs 1.88) before,
// 1.70 to 1.77 (1.73) after; with shadows 46.5 -> 42.0 ms, without 24.5 and 23.9. Counted
// by callgrind (AVX2 forms, a frame): with shadows 328.0 -> 321.1 million instructions,
// without 228.1 both. Tried and not kept (each timed both ways in turn in one process, or
// side by side): the map's cells of the next figures asked for in the shadow pass (the
// ratio 1.73 to 1.77 against 1.70 to 1.74), the shadowed lines' walk without per-step tests
// where the line allows (frames 0.99 to 1.045 times), the end points' shadow cells worked
// out in the lay-out's lanes (1.6 % more instructions, the ratio 1.73 to 1.77 against 1.67
// to 1.69), rows without a column left out as they are gathered (the pass 1.004 to 1.023
// times), the rows in AVX-512 lanes eight at a time (0.99 to 1.025), a narrower prefetch of
// the figure objects in the pass (0.98 to 1.01), the one-colour shadowed pieces lit without
// a branch (frames 0.98 to 1.02), the radix sort of the shadow order moving 12 bytes a key
// (the sort alone 0.18 to 0.27 ms against 0.21 to 0.28, the pass within the noise).
//
// The frame's bookkeeping again (render/zbuffer_u_hidden.cpp, spanerase.cpp, rastersimd.h,
// objects3dclasses_u.h, bitmapfuncs32b3d_drawn.cpp): a cylinder's hidden test in AVX-512
// lanes in one function (each group of rows' columns and the rows' depth tests together, the window, the band and the
// depth rows read once instead of per row), the erase asking for the last frame's span
// record four kilobytes ahead instead of one (the record comes from memory and arrived
// late), a figure's box cut and tested against the picture, the forms that run and a
// figure's nearest depth read inline, and the picture's and the depth buffer's records of
// spans recorded together written in one pass. All the same bits. Timed in one process,
// both ways in turn (forty blocks, cores 8 and 9, load 4 to 9): the hidden test 1.1 and
// 1.7 % off a frame at 10,000 atoms, the erase's reading ahead 0.8 to 1.5 % (six runs),
// 0.7 % at 100,000; hidden frames 0.77 -> 0.68 ms at 10,000 atoms and 10.7 -> 9.7 ms
// at 100,000 (main's build and this one at the same time on two cores, medians of six
// runs of five).
// Counted by callgrind (AVX2 forms, set-up and two frames): 505.3 -> 501.5 million
// instructions. Main's build and this one at the same time on two cores, ten runs of five
// (load 7 to 9): medians 23.5 -> 21.9 ms, the runs' ratios 0.77 to 1.30 (median 0.95);
// QM_BENCH_SHADOW_RATIO=30 for both at the same time (load 4 to 5): without shadows 19.1
// -> 18.1 ms, with 35.7 -> 34.6 ms, 1.84 and 1.85 times. Jmol 31.4 ms in the same
// minute, this build 24.4 ms (load 4).
// Tried and not kept: spans recorded together sixteen at a time in AVX-512 lanes (bounds,
// records through gathers of the row addresses, the sectors' boxes): frames 8 % slower, a
// figure records nine spans on average and the lanes' set-up and reductions cost more
// than the plain loops; the depth record erased through the picture's union (the
// picture's rows run the other way up from the depth buffer's, so the two records are not
// one offset apart, and checking them row by row costs what marking costs); the depth
// and picture rows of a figure's whole box asked for one to four figures ahead in the
// frame loop (frames 1 to 4 % slower), or only the rows it reads first (within the
// noise); the records written by non-temporal stores, their next lines asked for ahead,
// the sectors' two by two boxes kept in locals, a figure within one sector widening it
// without the call, the figure objects asked for further ahead or fewer lines of them
// (all within the noise of these runs, about 2 %).
//
// The fast cylinder's set-up (render/bitmapfuncs32b3d_bundlelights512.cpp, _bundlelights.cpp,
// _specularexp.h). Counted (10,000 atoms, one core, a frame): every drawn bundle has 4 to 7
// lines (5: 38 %, 6: 53 %, 7: 8.5 %), so its three groups of eight lanes held 15 to 21
// pieces in 24 slots. A bundle of fewer than eight lines now keeps its AVX-512 groups as
// wide as its lines (the pieces' rows stored one after another, each store overwriting the
// lanes past the one before): a five-line bundle's pieces are laid out in two steps of
// eight instead of three. The specular exponentials: the lines with lightsin 1 (a third
// of them) all have the shininess for exponent; its exponential is taken once
// (SpecularExp remembers the last exponent and its value), and in AVX-512 lanes the other
// lines' exponents are packed together (compress, the library's exp one at a time,
// expand) so that the calls run without a branch per lane. All the same bits (a new test
// draws bundles of every line count in every form). Counted by callgrind (AVX2 forms,
// set-up and two frames): 495.4 -> 493.6 million instructions (the library's exp called
// 132,000 -> 88,000 times in the lanes). Both ways in turn in one process (switches for
// the measurement only, 40 blocks, the median of the blocks' ratios new / old, pinned to
// cores 2 and 3 at once, load 3 to 16): the narrow groups 0.983 / 0.992 / 0.991 / 0.997 /
// 0.993 / 0.987 without shadows, 0.994 / 0.990 with; the packed exponentials 0.994 /
// 0.989 / 0.997 / 0.982 / 0.995 / 1.002 without shadows, 1.002 / 1.003 with; both 0.979 /
// 0.984 without shadows, 1.021 / 1.011 / 1.010 / 0.994 with (within this machine's
// swings). The remembered exponential alone in the AVX2 form: 0.993 and 1.020. Jmol 40.7
// ms in the same minutes as this build's 22.0 to 22.7 and main's 22.0 to 23.5 (one core,
// load 8). Looked at and left: the cylinder's set-up in DrawLineBundle costs few
// instructions (its time there is the row prefetch loops' and the hidden test's memory);
// the lay-out's four divisions a piece have four different numerators and cannot be
// shared to the same bits; TCylinder::RecountCoords is a chain of pair divisions already.
//
// This round as a whole (the thread-locals, the wide sphere, the shadow writers, the
// bookkeeping and the bundles' set-up together), against the build of the round's start,
// 10,000 atoms, medians of five, both programs at the same time on two cores, the cores
// swapped from run to run (load 2 to 3), ms a frame before -> after: one core without
// shadows 20.0 -> 16.4, 20.9 -> 23.2, 25.5 -> 16.5, 20.2 -> 16.2, 17.5 -> 18.2, 18.3 ->
// 14.4 (median of the runs' ratios 0.81); with shadows 32.1 -> 25.7, 33.3 -> 24.8, 33.6 ->
// 27.6, 44.5 -> 26.1, 33.5 -> 35.3, 27.9 -> 23.3 (0.81). The frame with shadows against
// the frame without (QM_BENCH_SHADOW_RATIO=24, both builds at once): 1.69 and 1.67 against
// 1.75 and 1.82. Jmol on the other core at the same time, six runs (load 2): 13.0 / 13.9 /
// 13.4 / 13.3 / 17.6 / 14.1 ms against Jmol's 17.0 / 16.8 / 15.6 / 16.6 / 16.7 / 13.9
// (0.77 to 1.05, median 0.84). All cores (load 2 to 8, Jmol 15.3 to 20.8 in the same
// minutes): 10,000 atoms 2.9 to 4.4 ms without shadows, 4.9 to 5.4 with; 100,000 atoms 15.1
// to 15.7 without, 24.7 to 27.0 with.
//
// The frame's records again (render/bitmapfuncs32b3d_drawn.cpp, _record.h, _stampedwide.cpp):
// a cylinder's outline recorded straight from its row words (TSpanRecorder::AddRowMasks: the
// runs of each row's bits written to both records, the bounds read from the union of the
// words, the one sector of the usual outline widened by those bounds, two sector columns by
// the words' bits) and a wide sphere's painted rows in one pass (AddRowRuns), both in place
// of a list of spans passed through AddSpans. All the same bits (a new test records words of
// every kind both ways). Counted (10,000 atoms, one core, a frame): 14,900 figures record
// 138,000 spans, 75 % of the figures within one sector and none over more than two by two; of
// 10,600 cylinders tested, 4,800 (45 %) are hidden (9.6 rows each, all of them read), and of
// the 50,000 rows read a frame the ones in sight read about one each (the middle row first
// stays the cheapest order); a shown cylinder's outline has 9.2 rows. Both ways in turn in
// one process (40 blocks, cores 10 and 11 at once, load 2 to 8), the new frame's time over
// the old: the outline 0.989 / 0.979 / 0.989 / 0.989, the spheres 0.979 / 0.983 / 0.990 /
// 1.004 / 0.984 / 0.990 / 0.988 / 1.018; both against main's paths 0.975 / 0.990 / 0.973 /
// 0.996 / 0.987 / 0.990 without shadows, 0.991 / 0.992 / 1.002 / 0.995 with. Main's build and
// this one side by side could not tell them apart (eight runs, ratios 0.88 to 1.07, median
// 1.00, load 5 to 7). The frame with shadows against the frame without
// (QM_BENCH_SHADOW_RATIO=24, both builds at once): 1.705 / 1.724 against main's 1.706 /
// 1.676. Jmol in the same minutes 16.9 and 20.6 ms, this build 12.9 to 14.2 ms, main's 13.3
// and 14.6 (one core, load 5).
// Tried and not kept (each both ways in turn in one process): the sphere's rows moved to one
// column and recorded as the outline's words (1.2 to 5 % slower; std::popcount is a library
// call in the baseline build, and without it still 1.5 to 3.3 %), the sectors of such a
// sphere over two columns from moved words (1.015 / 1.004 / 0.997 / 1.001); the capsule's
// rows worked out whole before its test, so that only its own depths are asked for (1.012,
// 1.004); the outline worked out before the hidden test, to overlap the test's reads (1.046,
// 1.031: the hidden half's outlines cost more than the overlap saves); the depth rows asked
// for from the middle row on, in the test's order (1.003 / 1.002 / 0.982 / 0.996); the
// capsule's row columns inline in the AVX-512 test (0.993 / 1.009 / 1.002 / 0.996); a
// triangle's vertices sorted by selects (1.026 / 0.992 / 1.004 / 1.002); the erase's fills of
// up to 256 bytes by four overlapping stores without a loop (0.987 / 0.994 / 1.016 / 1.003);
// the figure objects also asked into the second-level cache eight figures ahead (1.016 /
// 1.014 / 1.001 / 1.007). Without the objects asked for four figures ahead a frame takes 1.07
// to 1.15 times as long.
//
// The wide sphere without shadows again (render/bitmapfuncs32b3d_stampedwide.cpp): its rim
// pixels mixed one byte of all eight pixels at a time (the factors' lanes as they are, no
// permutes; the conversion's rounding in place of the magic-number sum and the limits,
// which never act for factors within 0..1); a row of one group of lanes whose stored depths
// all lie nearer than the sphere left before its set-up; the rows' offsets for the rim pass
// worked out eight rows at a time, the tables' bounds checked as unsigned numbers, map
// indices rounded by the conversion and limited as integers. All the same bits (the
// shadowed form shares these steps; a new test draws over maps and a picture of every byte
// value in every form). Counted (10,000 atoms, a frame): 10,650 spheres, 1,500
// of them drawing nothing; 131,600 rows (12.4 a sphere, 10.2 pixels wide), 38 % of them
// painting nothing; 153,000 rim pixels listed. Frames timed in pairs, both ways in turn in
// one process (a measurement-only switch, 300 pairs, the medians of the pairs' ratios,
// cores 8 and 9 at once, load 3 to 7; against the same switch doing nothing 0.997 to
// 1.004): the byte-wise mixing 0.966 to 0.980 of the spheres-only frame (40 blocks of
// four frames), the rows left early 0.981 to 0.986 (the whole frame 0.993, with shadows
// 0.995), the bookkeeping 0.976 to 0.981 (the whole frame 0.987 and 0.989). Sampled, share
// of the frame: DrawRows 16.5 -> 14.8 %, MixRim 6.1 -> 5.3 %, PlanRows 4.3 -> 3.8 %. Main's
// build and this one at the same time on cores 8 and 9, swapped from run to run, medians
// of five, ms a frame this / main (load 5 to 7): without shadows 14.3 / 14.7, 13.4 / 18.9,
// 17.8 / 17.4, 13.7 / 16.3, 16.5 / 15.6, 18.7 / 19.3 (median of the ratios 0.97); with
// shadows 28.4 / 31.2, 35.3 / 32.2, 30.8 / 31.5, 29.1 / 30.6 (0.96). The frame with shadows
// against the frame without (QM_BENCH_SHADOW_RATIO=24, both builds at once): 1.74 and 1.72
// against 1.69 and 1.64 (the frame without shadows gained more). Jmol 28.9 ms in the same
// minutes as this build's 15.5 to 20.2 and main's 18.4 to 20.5 (one core, load 8 to 9).
// Each sphere drawn ten times more at once, its rows then in the cache (measurement only),
// added 550 ns a drawing, about what a sphere takes in the frame: the sphere is bound by its
// own instructions and their latencies, its rows' memory hidden by the rows asked for at
// its start. Tried and not kept (in pairs as above unless said; all the same bits): the
// profile of a covered middle within eight lanes worked out by one square root instead of
// two (1.011 to 1.017 of the spheres-only frame; without the profile's square roots at all,
// wrong pictures, only 0.97 to 0.98), the upper square root left out when the middle lies
// in the first eight lanes (0.994 to 0.999 of the whole frame, 40 blocks); the mixed rim
// pixels scattered only after all the gathers (0.995 to 1.008, 40 blocks); the rim pixels'
// targets read by the rows' pass instead of gathered (1.026 to 1.042); the next sphere's
// rows asked for while this one is drawn: from the frame loop (1.010 to 1.025), after its
// rows (1.020 to 1.024, its own request then left out), after its records (1.010 to
// 1.028), into the second-level cache (1.020 to 1.045); each row's own lines asked for in
// the rows' plan instead of the box's lines at the start (1.047 to 1.063), the picture's
// lines after the plan and only the depth buffer's at the start (1.002 to 1.013); the
// box's lines without a repeat where a row's box lies in one line (1.002 to 1.007), asked
// for by prefetchw (0.998 to 1.010); the plan's truncating 32-bit stores split into a
// conversion and a store, unmasked depth reads, the single-run rows' spans put down without
// a branch (all within 1 %).
//
// The fast cylinder's pieces without shadows (render/bitmapfuncs32b3d_linebundle.cpp): a
// bundle's lines drawn line by line by a loop per piece kind (one colour, transition,
// silhouette), the steps' loop with the row tables in registers, the walk with tests
// (which on one thread hardly a piece needs) in a function of its own, each kind's code
// made once (a silhouette's three pieces in a loop, the pieces of one colour in a function:
// 17.8 -> 6.1 kB of code run through per bundle), and the transition's first end, which
// the line's first piece has just drawn with the same point, depth and colour, left out.
// All the same bits (a new test draws bundles at tied depths against the plain form).
// Counted (10,000 atoms, one core, a frame): 99,000 pieces, 92 % x-major, all walking
// without tests: 43 % of one colour (8.3 steps on average), 22 % transitions (1.8), 35 %
// silhouettes (6). Callgrind (AVX2 forms, set-up and two frames): 489.3 -> 477.8 million
// instructions. Both ways in turn in one process (40 blocks, cores 4 and 5 at once, load 3
// to 7): the loops per kind with the walk with tests out of line 0.952 to 0.998 (median of
// ten runs 0.984), each kind's code once a further 0.967 to 1.026 (eighteen runs, median
// 0.992); the same switch with nothing to switch gave 0.996 to 1.016. Main's build and this
// one alternately on each of the two cores, four rounds of five repetitions: 18.5 -> 17.95
// ms (load 8, every pair faster; the walk with tests still marked cold) and 19.4 -> 19.2
// (load 8, 0.88 to 1.055). Jmol in the same
// minutes 24.0 to 31.9 ms against this build's 15.4 to 19.4. The drawing's code is what
// counts here, not its work: 11 % fewer instructions in it (the loops per kind alone) gave
// 0.999 (ten runs), while the drawing done twice, the second time with warm caches, costs 20
// % of the frame. Tried and not kept (each both ways in turn in one process): the one-colour
// steps without branches (the depth and pixel stored through addresses chosen by the test,
// or values chosen with the pixel read: 1.005 to 1.03); x-major pieces' steps sixteen at a
// time in AVX-512 lanes with a masked load and store per row in place of gathers and
// scatters (1.01 and 1.016; each row's load waits for the pieces' stores before it, which it
// cannot take its data from); the y-major steps out of line (1.003); the walk with tests
// marked cold (the same on one core, and compiled for size where bands need it); the last
// piece's first end left out where the transition drew nothing there (0.9965, six runs); a
// narrow group's ends stored as the lay-out's blocks of eight, so that its loads need not
// wait for overlapping stores (0.98 to 1.03); the lighting's colours and kinds stored by
// one loop for every group width (0.994 with the code made once, against its 0.989 alone,
// six runs each); each row's cache lines asked for once in PrefetchFigureRows (1.005 to
// 1.012); the fast cylinder's rare paths (a thin one, one cut by the window, one of too
// many lines, the forms other than the lanes') out of line in PutCountedFast3dCylinder
// (0.984 to 1.012, twelve runs, median 0.999). Measured only (wrong pictures): the silhouettes'
// blends without reading the picture, no picture writes at all in the pieces, half the
// lay-out's divisions: none moved the frame by 1 %.
//
// The shadowed wide sphere's test without the running sum
// (render/bitmapfuncs32b3d_stampedwide.cpp): each covered pixel's shadow point is taken at
// once as the row's first point plus j steps, eight lanes at a time, instead of the plain
// form's running sum, which waits one addition a pixel; the direct point lies within 71 u
// (M + T) of the running sum's (u = 2^-53, M and T the sizes of the points and of the depth
// offsets), and a pixel is decided from it only where a margin seven times that leaves no
// doubt (its map coordinates farther than the margin from a cell's edge, its depth farther
// than the margin from the cell's value). The others take the running sum: none in the
// benchmark's frames (new tests put the shadow points on the cells' edges and a trillion
// cells beyond the map). A row's direct points are worked out once a pixel of it is drawn.
// All the same bits. Both ways in turn in one process (each way its own copy of the rows'
// function, 40 blocks, cores 2 and 3 at once, load 4 to 9): the frame with shadows 0.969
// and 0.966 of its time, the rows' set-up once drawn 0.98 to 1.00. The frame with shadows
// against the frame without (QM_BENCH_SHADOW_RATIO=60), the build before and this one at
// the same time on cores 2 and 3, swapped from run to run (load 7 to 9): 1.698 / 1.715 /
// 1.717 / 1.730 before, 1.683 / 1.691 / 1.689 / 1.706 after (the build before: this tree
// with the sphere's file as it was; against main's own build 1.661 and 1.677 before, 1.651
// and 1.670 after); so the goal of 1.5 is not met. Where the frame with shadows goes
// (sampled, one core, 18.9 ms without shadows and 27.8 with, load 7): the sphere rows 3.1
// ms more than without (the shadow map's gathers about 1 ms of it, the test's arithmetic
// 0.4, the waits for the depth rows 0.5), the line pieces 0.75, the rim pixels 0.26, the
// shadow pass 4.5 (discs 0.95, the cylinders' bands 2.2, the order's sort 0.4, the
// placements 0.6), the shadow cells asked for ahead 0.37. Jmol 22.7 ms in the same minute,
// this build 17.1 to 19.0 ms without shadows, 28.7 to 32.6 with (load 8). Tried and not
// kept (both ways in turn in one process, 30 or 40 blocks, cores 2 and 3 at once, the
// blocks' median ratio new / old): a sphere wholly in shadow found from the map's cells in
// the box of all its shadow points (42 % of the drawn spheres; the box read by vector loads
// from its middle row outwards) and its pixels' tests left out, 0.996 and 1.003 (such
// spheres have few drawn pixels, and reading the box costs what their tests cost), with the
// box's least and largest cells 1.016 and 1.027; the map's cells gathered sixteen at a time
// instead of eight, 1.003 and 1.028; picked by permutes from the three map rows around the
// eighth pixel's cell, 1.005 and 1.012; the shadow test made ahead of the depth test's
// outcome, 0.994 and 1.007; only the sphere map's cells (lit or in shadow) that the test
// picks, 1.018 and 1.023; each half of the sixteen lanes tested only where it has a drawn
// pixel, 0.986 to 1.009; the shadow cells asked for one or four figures ahead instead of
// two, 1.006 / 1.027 and 1.046 / 1.051, into the second-level cache 0.996 and 1.013, a
// cylinder's band asked for along its axis instead of over its box 0.995 to 1.020; the disc
// writer's columns four rows at a time in AVX2 lanes, the pass alone 1.006 and 0.997; the
// shadow map's span records written by stores that bypass the cache (about 12 MB a frame),
// the pass alone 1.17 and 1.19 with a fence after each figure, 1.02 without. Leaving the
// spheres' shadow test out altogether (wrong pictures, for the measurement only) gains 6 to
// 7 %, leaving out its gathers 4 to 5 %.
//
// The projection again (render/objects3dclasses_u_cylinderlanes.cpp, drawmol_frame.cpp):
// runs of eight cylinders in the scene projected at once in AVX-512 lanes (each lane the
// operations of TCylinder::RecountCoords in its order; their places in shadow space and in
// the visible list then taken one by one in the scene's order). All the same bits (a new
// test projects cylinders of every kind both ways). Timed in one process, both ways in turn
// (30 to 40 blocks, cores 10 and 11 at once, load 3 to 9): hidden frames 0.61 / 0.64 /
// 0.63 / 0.64 of their time (0.97 -> 0.61 ms at 10,000 atoms); frames without shadows
// 0.998 / 0.989 / 0.983 / 0.990 / 0.967 / 0.986 at 10,000 atoms, 0.986 / 0.963 at
// 100,000; with shadows 0.992 / 0.998 / 0.998 / 0.991 / 1.009 / 1.003. Main's build and
// this one side by side on the two cores, swapped from run to run (medians of five, load 6
// to 9): hidden frames 0.78 / 0.74 / 0.81 / 0.68 ms -> 0.53 / 0.53 / 0.46 / 0.51; whole
// frames within the machine's swings (the runs' ratios 0.97 to 1.07, median 0.99). Jmol
// 22.1 ms in the same minutes as this build's 17.4 to 19.4 (one core, load 3).
// Counted before (callgrind, a hidden frame): a cylinder's projection took 356
// instructions, a sphere's 164. Tried and not kept (in turn in one process): the spheres
// projected eight at a time the same way (hidden frames 0.87 to 0.92, whole frames 0.989
// to 1.029, median 1.000: their projection waits on memory more than on its three
// divisions); a cylinder's two square roots in one instruction, its Safe divisors and the
// coordinates' truncation without branches and the depth range widened inline (hidden
// frames 0.99 to 1.03, frames 1.00 to 1.02); the figure objects asked for eight figures
// ahead of their drawing instead of four (1.003 to 1.017).
//
// The fast cylinder's lighting (render/bitmapfuncs32b3d_bundlelights512.cpp): the specular
// factors' exponentials of a group of eight lines bounded in the lanes instead of taken from
// the library one line at a time (exp(-e) as 2^(k / 16) from a table times a cubic in the
// rest, within 1e-8 of the value, the bounds 2^-24 of it either way). Every channel of a
// colour rises with the factors (the surfaces' and lights' specular parts are 0 or more,
// and each rounded product and sum keeps the order), so where the colours from the lower
// and from the upper bounds are the same they are the colours from the library's value,
// which lies between; elsewhere the library's exponentials as before. All the same bits (a
// new test lights bundles of every line count in every form, and lines whose channels lie
// half-way between two bytes, where the bounds disagree). Counted (10,000 atoms, one
// core, a frame): 5,800 groups, the library's exponential taken for one of them. Sampled,
// share of the frame (main's build and this one): the lighting with its exponentials 6.6 ->
// 6.1 % (Specular8 1.1 %, the library's exp 1.2 % and Colours8 0.5 % gone, the lanes'
// bounds and both colours inline in LightLinesInLanes512: 2.7 -> 5.0 %). Both ways in turn
// in one process (a measurement-only switch, 40 blocks, cores 4 and 5 at once, load 3 to
// 4), the new frame's time over the old: the series to the fifth power and bounds 2^-30
// of the value 0.976 to 1.007 (fourteen runs, median 0.997); the cubic 0.969 to 1.001
// (sixteen runs, median 0.987); with shadows 0.998 / 1.000 / 0.999 / 1.003. Then the
// colours, kinds and sides of a group's pieces stored by one store a row masked to the
// group's width, instead of line by line (the same values in the same slots): 0.979 to
// 1.011 (fourteen runs, median 0.992), with shadows 0.979 / 0.993 / 0.995 / 0.995. Main's
// build and this one side by side on cores 4 and 5, swapped from run to run, medians of
// five: the exponentials alone (load 6) 17.7 / 18.5 / 18.8 / 17.8 ms against 18.7 / 18.5 /
// 19.2 / 18.2; both (load 3) 16.7 / 17.3 / 17.7 / 17.5 against 16.8 / 19.7 / 19.0 / 20.9.
// Jmol 25.9 and 20.0 ms in the same minutes as the exponentials' build's 17.4 and 14.0 to
// 17.2 (one core, load 6). Tried and not kept: the series to the twelfth power without a
// table (0.982 to 1.003, four runs: its twelve steps cost about what the calls cost), the
// lines' fractions gathered and the ends kept in registers instead of read back from the
// stack (1.016 / 1.006 / 0.981 / 0.995).
//
// The shadow pass again (render/drawmol_frame.cpp, withshadows.cpp): the shadow order's
// radix sort on the keys' high 33 bits only, after which the runs of keys with equal high
// bits (rare: they lie next to one another, in the figures' order) are sorted by the whole
// order, so two or three passes over the keys instead of five, the same order for any
// keys; and the interpolated rows of the cylinders' bands and the triangles written
// sixteen cells at a time with AVX-512, the last store through a mask of the cells that
// remain instead of a branch on the row's width (the AVX2 form keeps its stores; a new
// test sets all three forms against the plain one). All the same bits. The pass alone
// (QM_BENCH_SHADOW_PASS), both ways in turn in one process (cores 2 and 3 at once, load 5
// to 6): the sort 0.964 to 0.983 (median 0.980, nine runs), the masked rows 0.949 to 0.995
// (median 0.956, eleven runs). The pass alone, main's build and this one at the same time
// on cores 2 and 3, swapped from run to run (load 24 to 26): 5.58 -> 5.22 ms (median of
// the runs' ratios 0.949). The frame with shadows against the frame without
// (QM_BENCH_SHADOW_RATIO=24, both builds at once, load 24): 1.729 / 1.683 / 1.711 / 1.701
// against main's 1.668 / 1.706 / 1.663 / 1.671 (the frames without shadows, the same code,
// differed by up to 12 % between the cores: no figure at this load); with shadows 30.0 to
// 31.7 ms against 31.9 to 33.2. Tried and not kept (both ways in turn in one process): a
// fragment's rows stepped as one vector of their four values (the four divisions in one,
// the rows kept as four values and turned in the writer), 12 % fewer instructions in the
// bands but the pass 1.00 to 1.015 times (the bands wait on their divisions and branches,
// not on instructions); a triangle's left and right edges chosen without a branch, 0.991
// to 1.020 (median 1.010).
//
// A bond's hidden test and outline record looked at again (render/zbuffer_u_hidden.cpp,
// bitmapfuncs32b3d_drawn.cpp, _fastcylinders.cpp). Sampled (one core, 10,000 atoms, main's
// build): CapsuleRowsHidden16 4.2 % of the frame, half of it on the two compares right
// after its loads of the depth rows (the rows asked for just before; waiting for memory,
// not for its own steps); CylinderDrawn 4.7 %, its samples spread over its 13.7 kB of code,
// the most on a triangle's middle-vertex division (6.4 % of its samples), the parts'
// slope divisions (5.2 %) and an end ellipse's rows after its square root (5.1 %).
// Tried and not kept (both ways in turn in one process, a measurement-only switch, 40
// blocks, cores 4 and 5 at once, the blocks' median ratio new / old): the capsule's
// groups of eight rows started at its first row and each worked out when one of its
// rows is first asked for, so that the rows above and below the middle share them (a
// hidden capsule of up to eight rows then takes one group of columns instead of two):
// 1.014 / 0.986 / 1.012 / 1.012 (load 20 to 22), 1.009 / 1.005 / 1.002 / 1.003 (load 18);
// CylinderDrawn's general way (the slots) and OutlineMasks' shape-by-shape way out of
// line, so that the usual outline runs through 8.7 kB of code instead of 13.7: 1.010 /
// 1.002 / 1.008 / 0.996 / 0.999 (load 16). Measured only (wrong outlines by a part in
// 2^12): the triangles' divisions replaced by the processor's approximate reciprocal,
// 1.012 and 1.005 (core 5), so putting the outline's divisions together in lanes would
// not pay.
//
// The fast cylinder's line drawing again (render/bitmapfuncs32b3d_linebundle.cpp,
// _bundlelights512.cpp): looked at and nothing kept. Sampled (one core, 10,000 atoms, no
// shadows): the one-colour pieces' samples sit on the depth test's compare after the
// stored depth's load and on the loop's step (the running depth sum, one addition of four
// cycles a step, which the same bits need), the end points' on their depth loads; the
// walk's loop is already a dozen instructions a step. Tried, each both ways in turn in
// one process (a measurement-only switch, 40 to 60 blocks, the medians of the blocks'
// ratios new / old, cores 8 and 9 at once, load 5 to 28), all the same bits: the depth
// table's index taken at once from the 16.16 minor coordinate less the table's origin
// (one subtraction and widening fewer before each depth's load) 1.008 / 1.006 / 0.992 /
// 0.988, then 0.999 / 0.993 / 1.001 / 0.997 / 0.998 / 1.002; the step's depth test marked
// unlikely (the draw out of the loop's line) 1.001 / 1.000 / 1.001 / 1.002; the
// silhouettes' walk split by whether the piece is a gradient (its colour's bytes then
// unpacked once) and the blend's fraction flipped by an exclusive or instead of chosen,
// 0.999 / 0.993 / 1.002 / 0.999; the lines' fractions read into the lanes by two masked
// loads and a permute instead of copied through the stack, 1.016 / 0.995 / 1.006 / 1.010;
// the end points' depth test without a branch again (the depth and pixel written back as
// they were where the end lies behind, chosen by bit masks) 1.012 / 1.006 / 0.990 / 1.005.
// Jmol 30.5 ms in the same minutes as this build's 17.5 / 17.9 / 17.6 (one core, load 18).
//
// This round as a whole (the span records from row words, the wide sphere's rim, early rows
// and bookkeeping, the shadowed sphere's direct points, the bundle's loops per piece kind,
// its bounded specular exponentials and masked stores, the cylinders projected in lanes,
// the shadow order's shorter radix sort and the map's rows in AVX-512 lanes), against the
// build of the round's start, 10,000 atoms, one core, medians of five, both programs at the
// same time on two cores, the cores swapped from run to run (load 4 to 8), this / start:
// without shadows twelve runs, ratios 0.69 to 1.14, median 0.91; with shadows 0.76 to 1.20,
// median 0.96. The frame with shadows against the frame without (QM_BENCH_SHADOW_RATIO=24,
// both builds at once, six runs): 1.71 to 1.77 against 1.65 to 1.71 (the frame without
// shadows gained more; with shadows 24.6 to 29.9 ms against 28.5 to 32.4). Jmol on the
// other core at the same time, eight runs (load 3 to 7): ours 16.4 / 13.6 / 13.4 / 13.9 /
// 15.0 / 14.1 / 16.3 / 15.4 ms against Jmol's 17.7 / 17.8 / 16.5 / 24.9 / 15.5 / 15.2 /
// 15.9 / 20.4 (0.56 to 1.02, median 0.87). All cores (load 5 to 9): 10,000 atoms 2.8 to 4.5
// ms without shadows, 5.5 to 6.5 with; 100,000 atoms 14.1 to 16.7 without, 25.3 to 31.9
// with, within the swings of the start's build run in turn with it. The 103,823-atom block
// turned in the window (View > FPS benchmark, View > Show FPS, under Xvfb at load 5): draw
// time 9.0 ms, 99 frames a second. Tried and not kept: the render library compiled for
// x86-64-v3 (-march=x86-64-v3 -mtune=znver3, contraction still off: the same bits, four runs
// side by side 17.2 / 15.1 / 14.9 / 16.1 ms against 16.1 / 15.4 / 15.0 / 15.9), and with
// -fno-math-errno -fno-trapping-math (100 library calls of sqrt and the roundings down to
// 36, the same bits, six runs within the noise).
//
// The fast cylinder's line drawing once more (render/bitmapfuncs32b3d_linebundle.cpp): its
// structure looked at, one small fix kept. Counted (10,000 atoms, one core, a frame): pieces
// of one colour 42,800 (355,000 steps, 116,000 drawn), transitions 21,400 (39,000 steps,
// 10,300 drawn), silhouettes 34,800 (208,000 steps, 77,000 drawn); callgrind (AVX2 forms):
// the drawing 29.7 million instructions (300 a piece) and 212,000 simulated mispredicted
// branches (2.1 a piece: 87,000 the steps' loop ends, 53,000 their depth tests). Kept: the
// band's rows read again for the drawing instead of kept across the lay-out's call, where
// they were reloaded by a load wider than the stores that had put them on the stack, which
// waited for them once a bundle (LayOutAndDraw 0.55 -> 0.30 % of the frame's samples; main's
// build and this one side by side on cores 8 and 9, swapped from run to run, medians of
// five, load 7: 15.5 / 14.5 / 14.5 / 13.0 ms against 15.5 / 15.0 / 14.1 / 13.3, within the
// noise; Jmol 19.2 ms in the same minute as this build's 16.9). Tried and not kept, each
// both ways in turn in one process (a measurement-only switch, 30 or 40 blocks, cores 8 and
// 9 at once, load 4 to 8, the medians of the blocks' ratios new / old), all the same bits:
// the depths along a group's pieces summed ahead four pieces at a time in AVX2 lanes (the
// same additions in the same order) and read by the steps from that table, so that no step
// waits on the running sum, 1.025 / 1.044 / 1.031 / 1.018; the depth test made in floats
// against the step's depth rounded down (vcvtsd2ss with rounding toward minus infinity: a
// stored float lies above a depth exactly when it lies above the largest float not above
// it), one conversion fewer after each depth's load, 1.025 / 0.994 / 0.992 / 1.020; the last
// piece of one colour of a line in a copy of its own (its branches their own history), 1.020
// / 0.999 / 0.998 / 0.999; a piece of one colour's steps all tested first into a word of
// bits (their pixels are distinct, so each test reads what it would read in turn) and only
// the passing ones drawn after, one branch a drawn step instead of one a step, 1.016 / 1.022
// / 1.016 / 1.050. Measured only (wrong pictures): two neighbouring inner lines' pieces of
// one colour walked together step by step, their order between the lines not kept, 0.993 /
// 0.998 / 0.983 / 1.015 / 1.011 / 0.993 / 1.014 / 1.007 / 1.009 / 1.008, so walking lines
// together does not pay even before what keeping their order exactly would cost: the walk
// waits neither on its running sums nor on its own instructions (its samples sit after its
// branches and on the loads before them). The drawing left out altogether 0.883 / 0.897; the
// silhouettes left out 1.022 / 0.984 / 0.980 / 1.023, the transitions 0.991 / 1.002; the
// pieces of one colour left out 1.056 / 1.050 and their steps never drawing 1.059 / 1.094
// (the frame slower: the depths they write hide later figures' pixels and whole figures),
// their steps drawing without the depth test 1.001 / 0.980.
//
// Whole figures found hidden from a coarse summary of the depth buffer: looked at and
// nothing kept. Counted (10,000 atoms, one core, a frame, the records' counts taken around
// each figure's drawing): of 21,270 figures 6,327 draw nothing at all (no pixel, depth,
// identity or recorded span), 1,503 of the 10,646 spheres and 4,824 of the 10,624 bonds.
// Those figures left out (measurement only, found from a first frame; the same picture and
// depth buffer), both ways in turn in one process, 24 to 30 blocks, cores 0 and 1 (load 3
// to 8): all of them 0.953 / 0.936 of the frame's time, the bonds alone
// 0.957 / 0.963 / 0.957, the spheres alone 0.994 / 1.010 / 1.001 (their hidden rows are
// left early already); again later (load 8 to 11) the bonds 0.969 / 0.985, the spheres
// 1.006 / 0.984, and with shadows the bonds 0.992 / 0.966, the spheres 1.006 / 0.993. A
// hidden bond costs 50 to 120 ns, mostly one wait for its depth rows, which are asked for
// together. Bounds per tile of the farthest stored depth, were they exact, would show 79 to
// 88 % of the hidden bonds hidden (per tile row the columns of the bond's test enclosed by
// the same steps): 16 x 4 pixels 3,964, 8 x 4 4,087, 8 x 8 3,894, 4 x 4 4,204, 16 x 2
// 4,121, 16 x 1 4,223, 8 x 2 4,262, 32 x 4 3,804. Tried (both ways in turn in one process,
// 20 to 30 blocks, core 0 or cores 0 and 1 at once, load 3 to 8), each leaving out only
// bonds the bond's own test finds hidden (the frame hashes of 1 to 16 bands passed with
// 16 x 8 tiles taken afresh at most four at a time): per band and thread 16 x 4 tiles whose
// bounds are taken lazily from the depths (AVX-512 lanes), every drawn sphere and bond
// marking its tiles as changed, tested before the bond's set-up (3,978 bonds left out,
// 10,800 tiles taken afresh a frame): 1.118 / 1.118 / 1.145; tested after the bond's depth
// rows are asked for, the marks as bits: 1.077 / 1.085; without the spheres' marks
// 1.047 / 1.050; 16 x 8 tiles 1.031 / 1.046; changed tiles taken afresh only when the other
// tiles already show the bond hidden and they are at most four (3,669 bonds left out, 4,600
// tiles a frame) 1.033 / 1.028, with the middle tile row first and the bond's box marked
// 1.042 to 1.108 (six runs); at most one or sixteen such tiles 1.040 to 1.085; the tiles'
// cells asked for two figures ahead 1.060 / 1.074; the same test never leaving a bond out
// 1.086, the hooks alone 0.986 to 1.033. Bounds never read from the depths (a drawn
// sphere's covered middle lends the tiles wholly inside it its centre's depth) show no bond
// hidden at 4 x 4 to 16 x 4 pixels (a hidden bond lies behind several figures, none of
// which covers a whole tile) and cost 1.067 to 1.19. The summary's test costs 80 to 110 ns
// for every bond, not only for the hidden ones: its tiles' bounds lie in an array the
// frame's other traffic has pushed out of the caches, and a tile changed since its bound
// was taken is read from depth rows last touched long before (all spheres come before the
// bonds), one wait per tile; and the hidden bonds seldom lie over one another, so a tile
// read afresh serves few of them. A summary pays where many hidden figures pile up over the
// same pixels, not in this block.
//
// The wide sphere's rows without shadows in a function of their own
// (render/bitmapfuncs32b3d_stampedwide.cpp, DrawRowsUnshadowed; DrawRows keeps the shadowed
// rows): a group of sixteen lanes goes through its steps without branching on whether it
// has a covered middle or rim pixels in front (empty lane masks instead; those branches
// follow the stored depths and were guessed wrong), the two halves' depth tests are joined
// by a mask unpack, a row of one group (nineteen in twenty of the rows that paint) takes no
// loop over its groups, the rows' pointers and the sphere's bounds are read into locals
// once instead of through the views once a row, and a row's first lane mask is its bits
// from the plan (PlanRows keeps them) instead of a limited shift: a row left early takes 25
// instructions instead of 40. All the same bits (a new test draws over patchy depths, with
// rows hidden in some groups and not in others and flat spheres on stored depths, the only
// one that catches the depth tests taking ties the other way). Both ways in turn in one
// process (a measurement-only switch, 60 blocks, the medians of the blocks' ratios new /
// old, cores 2 and 3 at once, load 4 to 8): the rows without the branches 0.972 / 0.962 /
// 0.977 of the frame without shadows (the spheres alone 0.971 / 0.939 / 0.958), the locals
// and row bits on top 0.98 to 1.00 (the spheres alone 0.96 to 1.00), both against main's
// rows 0.972 / 0.991 / 0.977 (the spheres alone 0.918 to 0.954). Main's build and this one
// side by side on cores 2 and 3, swapped from run to run, medians of five (load 8): 15.5 /
// 19.2, 15.1 / 17.8, 18.3 / 15.9, 14.5 / 16.3, 14.9 / 14.3, 13.9 / 14.4 ms this / main
// (ratios 0.81 to 1.15, median 0.93). The frame with shadows against the frame without
// (QM_BENCH_SHADOW_RATIO=24, both builds at once): 1.805 and 1.788 against main's 1.782 and
// 1.701 (only the frame without shadows gained). Jmol 24.1 and 25.7 ms in the same minutes
// as this build's 14.5 to 19.4 (one core, load 8). Timed on this processor (3.25 GHz in
// these runs): a square root of eight doubles takes 20 cycles and one every 7.7 cycles (the
// same for four doubles), a division 13 and one every 4; so halving the lanes of a square
// root saves nothing. Cut short after each step (measurement only): asking for a sphere's
// rows costs 8 % of the spheres-only frame by itself, its plan 8 %. Sampled: the first
// depth row's load still waits for memory (18 to 28 % of the rows' samples, before and
// after). Tried and not kept (in turn in one process as above, the frame unless said):
// every row's first depths read before any row is drawn and the rows then taken by their
// bits (1.023, the spheres alone 1.04: every row then waits for the slowest read); two rows
// at a time, left early only together (1.022 / 1.023: a hidden row's steps cost more than
// the guesses saved); the rim pixels mixed sixteen at a time (1.003 / 1.001); the sphere's
// steps all in one function (1.005); a row of at most eight pixels in the lower eight lanes
// alone (0.996 / 1.003); a branch round a group without a covered middle (1.007 / 1.009);
// the spans recorded before the rim pass (1.008 / 1.002); the picture's rows asked into the
// second-level cache only (1.018); the sphere's own loop asking for its rows, their
// pointers read once (1.018 / 1.010); the rim pixels' map cells for both radii gathered
// before the test that picks one (0.991 to 0.997, within the noise).
//
// The fast cylinder's bundle laid out by its lighting
// (render/bitmapfuncs32b3d_bundlelights512.cpp, _layout8.h, _linebundle512.cpp): the
// AVX-512 lanes that light a group of lines and split them into their three pieces lay the
// pieces out at once from the same registers (the lay-out's step shared with
// LayOutPieces512), instead of storing the ends for a second pass to read back; a group of
// four or five lines is packed into two steps of eight lanes by permutes, a wider one takes
// a step per row of pieces. The colours' code made once for both bounds of the specular
// factors, the library's factors and fog out of line (the lighting's function 14 -> 7 kB of
// code), and the lay-out's step made for each way, with shadows or without (its unshadowed
// row 2.2 -> 1.3 kB). All the same bits (a new test lays out bundles of one to seventeen
// lines, with shadows and in a band, against the plain form). Both ways in turn in one
// process (measurement-only switches, 40 blocks, cores 10 and 11 at once, load 4 to 10, the
// blocks' median ratio new / old): the lay-out in the lighting 0.992 / 0.979 / 0.993 /
// 0.990 without shadows, 0.995 / 0.964 / 0.984 / 0.999 with; the colours' code once 0.991
// to 1.003 (eight runs, median 0.995) without, 0.992 to 1.012 (median 1.003) with; the
// lay-out per way 0.984 to 1.011 (nine runs, median 0.997) without, 0.987 to 1.033 (median
// 0.999) with. All three against main's lighting (its file compiled beside this one's, with
// its separate lay-out pass): twelve runs 0.975 to 1.004, median 0.991, without shadows;
// twenty runs 0.987 to 1.032, median 1.002, with. Main's build and this one side by side on
// the two cores, swapped from run to run (medians of five, load 10): fourteen runs 0.78 to
// 1.27, median 0.98, too loaded to read. The frame with shadows against the frame without
// (QM_BENCH_SHADOW_RATIO=24, both builds at once, load 7): 1.685 / 1.739 against main's
// 1.678 / 1.786. Jmol on the other core in the same minutes (load 6 to 7): this build 13.3
// / 12.9 / 14.7 / 17.7 / 15.8 ms against Jmol's 19.2 / 15.6 / 15.8 / 24.3 / 25.1 (0.63 to
// 0.93, median 0.73), main's build 15.4 / 14.5 against 18.9 / 16.1. Where the lighting's
// time goes (measurement only, wrong pictures, both ways in turn): the colours made from
// the normal instead of lit, 0.93 to 0.98 of the frame's time (median about 0.965); without
// the upper bounds' colours 0.984 to 1.014; without the attitudes 0.991 to 1.002; without
// the bounds' exponentials 0.985 to 1.013; sixty cycles added to the lighting's chain 1.004
// / 1.009 / 1.009 / 0.997. So the lighting costs the frame the time of its chain (four
// square roots and two divisions one after the other, then the bounds and the colours,
// which the drawing waits for) more than that of its instructions. Tried and not kept: the
// pieces laid out before the lines are lit, to run beside that chain (0.993 / 1.011 / 0.993
// / 1.023 / 0.996); the cylinder's outline (CylinderDrawn) recorded between the lighting
// and the drawing, to run beside it (0.989 to 1.046, median 1.011); the chain shortened to
// the same bits (the bytes rounded by the conversion itself and limited below in integers,
// the reflection's z squared without its sign, the bounds' series by Estrin's scheme with
// their margins in the table): thirteen runs 0.981 to 1.026, median 1.003; the attitudes
// inline (0.981 to 1.020, median 0.998); the ends kept in registers instead of read back by
// masked loads (0.989 to 1.029); the lines' fractions gathered from their list (0.986 to
// 1.006); the end points' and the untested steps' tests joined at the end instead of a
// chain of masked compares (0.991 to 1.007).
//
// The span records and their erase looked at again (render/bitmapfuncs32b3d_drawn.cpp,
// _record.h, spanerase.cpp). A wide sphere over two sector columns (a fifth of the 10,650
// spheres a frame) widens their sectors straight from its row words, each row's bits split
// at the second column by a mask of its own, in place of spans in groups through
// WidenSectorsOf. All the same bits. Timed inside AddRowRuns by the processor's time-stamp
// counter, both ways in turn in one process (a measurement-only switch, 300 pairs of
// frames, cores 4 and 5 at once, load 4 to 5): 2.61 -> 2.43 and 2.57 -> 2.37 million cycles
// a frame; the frames 0.996 and 0.996 (medians of the pairs' ratios). Main's build and this
// one side by side on cores 4 and 5, swapped from run to run, medians of five (load 6 to
// 10): twelve runs, ratios 0.78 to 1.13, median 0.95 (within the swings); Jmol 18.4 ms on
// the other core in the same minute as this build's 16.2 (load 6). Where the time
// goes, by the same counter (measurement only, some with wrong records): AddRowRuns about
// 2.2 to 2.6 million cycles a frame, of which the sectors 0.65 million (0.45 of them the
// fifth of the spheres over two columns, about 250 cycles each), the records' stores 0.8
// million more than the same stores into a small buffer in the first-level cache; the
// erase 0.75 to 1.1 ms a frame, its four parts (marking and filling, picture and depth)
// 0.15 to 0.33 ms each. Tried and not kept (both ways in turn in one
// process, cores 4 and 5 at once): a sphere's records and bounds in one pass over its rows
// without a branch per row (the frame 1.02 to 1.04 times); the records in AVX-512 lanes,
// eight rows at a time (bit numbers from the exponents of conversions rounded down, the
// rows with bits packed by compress and stored by masked or whole stores: 1.05 to 1.07,
// more cycles inside AddRowRuns too); one pass with a branch for rows without bits
// (AddRowRuns 6 to 9 % fewer cycles, no more than the sectors alone); the bounds without a
// branch and the rows with bits visited by the bits of one word (12 to 13 % more cycles);
// the record arrays' lines asked for 1 and 2 kB ahead, by prefetcht0 and prefetchw (0 to
// 2 % fewer cycles, frames 1.000 and 1.005); the two-column sectors from each row's one
// run instead of its bits (3 % fewer cycles, frames 0.996 and 1.007), or with every choice
// made by bit operations (0 to 6 % fewer cycles, frames 0.996 to 1.002); the sector's border
// found inline (1.5 % fewer cycles, frames 0.998); the erase's union asked into the
// second-level cache before marking (the erase 0.95 and 1.02 times), marked eight spans
// at a time in AVX-512 lanes (1.03 and 1.03), filled word by word by lane-masked stores
// (0.97 / 0.98, then 0.999 / 1.014).
//
// A bond's set-up, outline and hidden test again
// (render/bitmapfuncs32b3d_fastcylinders.cpp, _drawn.cpp, zbuffer_u_hidden.cpp): the
// outline's six shapes no longer zeroed before they are set (two 112-byte string stores a
// cylinder, 0.4 % of the sampled frame on one line), its row words on the stack instead of
// a thread-local vector, the outline's left column and the capsule test's rows floored by
// the integer conversion, the axis' length and direction and the lines' spacing worked out
// once before the hidden test (the outline and the lines each had a square root and
// divisions of their own, waited for after the test), and the line range of a cylinder
// within the window taken without its two divisions. All the same bits. Counted by
// callgrind (AVX2 forms, set-up and two frames): 474.24 -> 473.99 million instructions
// (-0.55 million from the shapes left unset, -0.86 million from the words and the floors,
// +1.28 million for the axes of the hidden bonds, -0.12 million from the line range). Each
// both ways in turn in one process (a measurement-only switch, 1,000 pairs of frames, cores
// 6 and 7 at once, load 5 to 10, the medians of the pairs' ratios new / old; the switch
// doing nothing 1.0000 / 1.0007): the words on the stack 0.9991 / 0.9988 / 0.9970 / 0.9963,
// the axis once 0.9984 / 0.9980 / 0.9976 / 0.9992 / 0.9985 / 0.9977 / 1.0021 / 1.0028, the
// line range 0.9991 / 0.9992 / 0.9977 / 0.9997. Main's build and this one side by side
// could not tell them apart (ten runs, ratios 0.92 to 1.11, median 1.00). The frame with
// shadows against the frame without (QM_BENCH_SHADOW_RATIO=24, both builds at once): 1.728
// / 1.759 against main's 1.778 / 1.768. Jmol on the other core at the same time (load 4 to
// 6, a slow spell): 36.7 / 32.6 / 31.6 / 37.7 ms against this build's 26.1 / 23.2 / 22.3 /
// 22.3 (0.59 to 0.71). Where a bond's time goes (10,000 atoms: 10,600 bonds a frame, 4,800
// of them hidden; their boxes 10 rows of 2.4 cache lines, axes 16 pixels across and 2.3
// down, radius 1.9): timed by the processor's clock around each step (serialised, so upper
// bounds), the hidden test 156 ns for a hidden bond and 121 ns for one in sight, its
// outline about 340 ns (set-up, row words and records about a third each), its lines 960
// (60 of them their set-up in DrawLineBundle). Measured only: the frame without the depth
// rows asked for before the test 1.036 times as long, without the picture rows asked for
// after it 1.011; the test's answers taken from the last frame (an oracle) 0.905 / 0.939 of
// the frame, for the bonds in sight only 0.969 / 0.973, for the hidden ones only 0.963 /
// 0.960; the test made twice, the second time over rows in the cache, 1.050 / 1.050. Tried
// and not kept (in turn in one process, 300 or 1,000 pairs): the capsule's rows read a
// group of eight at a time, each row by two masked loads and one answer a group, 1.035 to
// 1.043 (a bond in sight is mostly found so in its first row); each row by two masked loads
// without the length loop, the answers per row kept, 1.009 / 1.004; a first look at the
// depth under the axis' middle (a pixel the test reads, since every row's columns reach the
// axis by more than a pixel; it is in front for a third of the bonds in sight) 0.9938 /
// 0.9945 / 1.0006 / 0.9979, then 1.0007 / 1.0014 / 1.0002 / 0.9987, the same read before
// the depth rows are asked for 0.998 / 1.006 / 1.000 / 1.003, a piece of up to 16 pixels of
// that row 1.001 / 1.000; only the axis' length and direction before the test and the
// spacing after it 0.9999 / 0.9993 / 0.9974 / 0.9990.
//
// The shadow pass again (render/withshadows.cpp): a cylinder's band of the shadow map, its
// two triangles' four fragments set up together in AVX2 lanes (the vertices' order chosen
// by blends, the middle vertices' divisions and the four fragments' row ranges and edge
// slopes four at a time, each lane the plain form's operations on its own values; the
// vertices put together in registers, where stored and read back as vectors they had waited
// for the stores), the rows then gathered in the plain form's order. All the same bits (a
// new test sets the band's edge cases against the plain form). Counted (10,000 atoms, a
// frame): 236,500 shadow spans of 2.44 million cells, whose union is 527,000 cells (each
// written 4.6 times on average); 10,600 bands of 7.8 rows in four fragments (a fifth of
// them without a row), 10,600 discs of 14.8 rows. Counted by callgrind (AVX2 forms, the
// set-up frame and a frame): the pass 76.4 -> 67.3 million instructions, the bands 39.2 ->
// 30.1, the frames 616.6 -> 607.5. The pass alone (QM_BENCH_SHADOW_PASS=40), both ways in
// turn in one process (core 12, load 3 to 10): 0.87 to 0.91 of its time (seven runs of 40
// to 150 blocks); main's build and this one at the same time on cores 12 and 13, swapped
// from run to run: 0.65 to 1.05, median of twelve runs 0.91. The frame with shadows against
// the frame without (QM_BENCH_SHADOW_RATIO=24, main's build and this one in turn on one
// core, fourteen runs each, load 4 to 7): medians 1.756 for main's build and 1.755 for this
// one (the runs 1.66 to 1.84 and 1.71 to 1.81): the pass's 0.3 to 0.5 ms lie within the
// runs' swings, and the goal of 1.5 is not met. Where the frame with shadows goes
// (measurement-only switches, the kinds in turn in one process): the pass with every figure
// then drawn without shadows 1.31 to 1.40 times the frame without, the spheres' shadow test
// a further 0.25, the lines' 0.13. Tried and not kept: the shadowed line pieces walked by
// the loop without tests where the lay-out allows it, one function per piece kind (0.95 to
// 0.97 of the frame against the old walk in the same binary, but there the old walk ran
// slower than in main's build: against main's build in turn the ratio above 1.79 against
// 1.76, and 3.5 million instructions more in the line drawing); their end points inline
// (1.02 to 1.08); the disc rows by one store through a mask of up to 32 cells (the pass
// 0.993 / 1.016 / 1.029); the disc depth rounded without the library's nearbyint (the pass
// 0.98 to 1.014, median of six 0.989; with a band's two edge divisions in one besides,
// 0.991 to 1.004); the sphere's shadow test in each half of the lanes only where it has a
// drawn pixel (again: 0.990 / 1.005 / 1.010). Writing each cell only where its figure ends
// up (the figures nearest the light first, each row's cells kept where a nearer one wrote)
// was left: every figure's span record still needs its rows' bounds and the checks of their
// depths, so only the fills would go, and they are a small part of a row's time.
//
// The frame around the figures again (render/objects3dclasses_u_cylinderlanes.cpp,
// _spheres.cpp, drawmol_frame.cpp): a group of eight cylinders projected in lanes now also
// finds its visibility there (the box cut to the scene window and tested against the
// picture by integer lane compares, the same steps as SetBorder) and widens the scene's
// depth range once a group instead of once a cylinder (the counted lanes' borders taken in
// lane order by the comparisons UpdateZBorders makes, so the range ends with the same
// values, the same zero of two equal ones included); a sphere widens it without the extra
// call; and the projection asks for the objects of the cylinder group after the next one (a
// group of eight takes about as long as its objects take to come from memory, so the next
// one's were asked for too late: the first prefetches of each group held a sixth of the
// pass's samples). All the same bits (a new test projects in scene windows smaller than and
// outside the picture from several starting depth ranges). Both ways in turn in one process
// (a measurement-only switch, 40 blocks, cores 8 and 9 at once, load 4 to 6), the medians
// of the blocks' ratios new / old: the lanes' visibility and depth range, hidden frames at
// 10,000 atoms 0.927 / 0.937 / 0.935, at 100,000 0.981 / 0.985, whole frames 1.005 /
// 0.994 / 1.012 / 1.029 / 0.986 / 0.975 / 0.995; the group after next, hidden frames
// 0.942 / 0.938 / 0.944 / 0.945 / 0.953 / 0.870 / 0.939 (10,000 atoms), 0.937 / 0.965
// (100,000), whole frames 1.004 / 0.999 / 0.988 without shadows, 0.999 / 1.003 / 1.005
// with. Main's build and this one side by side on cores 8 and 9, swapped from run to run,
// medians of five (load 3 to 6): hidden frames at 10,000 atoms 0.823 / 0.713 / 0.773 /
// 0.759 ms against 0.744 / 0.761 / 0.711 / 0.704 (the runs' median ratio 0.92); whole
// frames 23.7 / 25.2 / 23.4 / 23.6 / 23.0 / 24.1 ms against 24.0 / 23.0 / 22.0 / 20.9 /
// 21.4 / 23.9 (within this machine's swings). Then the frame loop on one thread (PutShown)
// asks for the shown list's line eight lines ahead every eighth figure (the list, one entry
// a figure read between figures that touch many picture rows, had left the cache): both
// ways in turn in one process (40 blocks, cores 8 and 9 at once, load 4 to 7), whole frames
// without shadows 1.004 / 0.977 / 0.993 / 0.986 / 0.987 / 0.989 / 0.997 / 0.998 / 0.993 /
// 0.988 / 0.994 / 1.007 (median 0.991), with shadows 0.985 / 0.988 / 0.969; the line
// sixteen lines ahead 0.990 / 0.989 / 1.016; side by side with the build before it, six
// runs, 0.97 to 1.08 (within the swings). Looked at and left: PutShown's samples sit on the
// prefetch of the object four figures ahead right after the figure before returns (the
// drawing's misses still in flight); the frame's hot functions hold no narrow stores
// reloaded by a wider load (searched in the disassembly) but for the AVX2 bundle lighting's
// Specular4 (bitmapfuncs32b3d_bundlelights.cpp, four 8-byte stores read back by one 32-byte
// load), which the AVX-512 forms do not run. Tried and not kept (in turn in one process):
// the frame loop asking for objects two figures ahead instead of four (whole frames 1.002 /
// 1.014 / 1.004 / 0.997 / 1.012 / 1.007), the projection asking for single figures twelve
// ahead instead of eight (hidden frames 0.981 to 1.006, median 0.99); side by side, all
// figures sixteen or four ahead in the projection (no gain). The three changes together
// against main's build, side by side on cores 8 and 9, swapped from run to run, medians of
// five (load 4 to 7): whole frames 21.0 / 17.9 / 23.1 / 17.5 / 19.4 / 20.2 ms against
// 19.7 / 21.1 / 17.7 / 18.8 / 18.5 / 21.1 (the runs' ratios 0.77 to 1.18, median 1.00);
// with shadows 35.1 / 38.1 / 36.2 / 37.2 against 35.1 / 36.4 / 35.4 / 32.5; hidden frames
// 0.676 / 0.671 / 0.659 / 0.696 against 0.845 / 0.642 / 0.598 / 0.662 ms. The frame with
// shadows against the frame without (QM_BENCH_SHADOW_RATIO=24, both builds at once, then
// swapped): 1.761 / 1.764 against main's 1.773 / 1.770. Jmol in the same minutes: 35.4 and
// 34.5 ms against this build's 23.2 and 20.9 to 22.3 (one core, load 4 to 6).
//
// This round as a whole (the wide sphere's unshadowed rows in a function of their own, the
// bundle laid out by its lighting lanes, the span sectors of two-column spheres from row
// words, the bond's axis worked out once and its outline's rows on the stack, the shadow
// band's fragments in AVX2 lanes, the cylinders' visibility in the projection's lanes and
// the prefetches of the figure lists), against the build of the round's start, 10,000
// atoms, one core, both programs at the same time on cores 2 and 3, swapped from run to
// run, nine repetitions each (load 4 to 5, a quiet spell): twelve runs, the fastest
// repetitions' ratios this / start 0.875 to 1.000 (median 0.952; 11.8 to 13.4 ms against
// 12.2 to 14.4), the medians' ratios 0.879 to 1.024 (median 0.966). Jmol on the other core
// at the same time, fourteen runs (load 2 to 4): ours 14.0 to 19.8 ms against Jmol's 16.5
// to 32.0, ratios 0.60 to 0.94, median 0.68 (the start's build in the same minutes 0.69 /
// 0.70 / 0.95, this one 0.73 / 0.95 / 0.73: Jmol's own time swings most); ten more in a
// slow spell (load 2 to 11) 0.45 to 1.04, median 0.70, all twenty-four median 0.69. The frame with
// shadows against the frame without (QM_BENCH_SHADOW_RATIO=24, both builds at once, four
// runs, load 2): 1.770 to 1.809 against the start's 1.766 to 1.818. All cores, both builds
// in turn (load 4 to 7, a slow spell for every program on the machine: Jmol 33 ms): 10,000
// atoms 5.6 to 11.9 ms without shadows against 3.4 to 8.3, 100,000 atoms 17.3 to 42.7
// against 17.8 to 41.0, within the swings. The 103,823-atom block turned in the window
// (View > FPS benchmark, View > Show FPS, under Xvfb in the same slow spell): draw time
// 17.3 to 17.8 ms, 51 to 53 frames a second.
//
// The fast cylinder's line drawing without shadows once more
// (render/bitmapfuncs32b3d_linebundle.cpp): looked at and nothing kept. Counted (10,000
// atoms, one core, a frame): the pieces of one colour have 5 to 14 steps (7 or 8 half of
// them), the transitions 1 to 3 (2 in 69 %), the silhouettes' outer pieces 5 to 14 and
// their middle ones 1 to 3; along a piece the depth test's answer mostly stays the same
// (unchanged in 68 % of the pieces of one colour and once changed in 21 %, unchanged in 84 %
// of the transitions and 86 % of the silhouette pieces); of the 107,000 end points tested 23
// % draw. Where the time goes, measured by drawing every bundle a second time right after
// the first (measurement only, both ways in turn in one process, 50 blocks, cores 8 and 9 at
// once, load 7 to 9; an empty second round 1.014 / 1.005 / 1.007 / 1.011): all of it again
// 1.194 / 1.242, the pieces of one colour 1.137 / 1.130, their steps alone 1.099 / 1.120,
// those without their stores 1.119 / 1.090 and with the test only counted, without a branch,
// 1.061 / 1.041; the inner lines' end points 1.046 / 1.002, the transitions 1.033 / 1.045,
// the silhouettes 1.094 / 1.058. So the steps of one colour hold most of it, and where the
// answers change at random (in the second round a step meets the depth rounded from its
// own) half of their cost is the test's branch; in the first round the answers come in runs.
// Tried, each both ways in turn in one process (a measurement-only switch, 60 blocks, cores 8
// and 9 at once, load 6 to 13, the medians of the blocks' ratios new / old; the switch with
// nothing to switch 1.004 / 0.998 / 1.003 / 1.002 / 1.001 / 0.998), all the same bits: the
// steps of one colour entered by their count into a row of copies of the step (a jump
// table, no loop's end to predict) 0.985 / 1.059 / 1.001 / 1.003 / 1.020 / 1.022, the same
// with steps without branches (the depth and pixel stored through addresses chosen by the
// test) 1.010 / 1.016 / 1.024 / 1.011; the end points' depth lines asked for at the bundle's
// start 1.034 / 1.013 / 1.036 / 1.010; the end the steps start from tested last, so that its
// answer lies next to the first step's test in the branch history (the two ends swapped only
// where their pixels differ) 1.013 / 0.992 / 1.015 / 1.005 / 1.016 / 1.004; an inner line's
// three pieces in one call 1.015 / 1.007 / 1.009 / 1.015 / 1.001 / 1.004. Ruled out by small
// programs on this processor: a scalar load of one lane takes its data from the wider store
// of the lay-out's lanes that holds it (about 8 cycles, no wait for the store to be written),
// and a load 4 kB away from a recent store is not held up (here the picture's row n and the
// depth buffer's row n + 1 share their low 12 address bits for odd n). Jmol 31.4 ms in the
// same minute as this build's 20.9 (one core, load 10).
//
// The wide sphere without shadows again (render/bitmapfuncs32b3d_stampedwide.cpp): the
// rows' offsets for the rim pass and each row's rim list entry worked out with the rows'
// plan (RowOffsets8; the profile's table no longer asked for), and the rim pass in a
// function of its own (MixRimUnshadowed; MixRim keeps the shadowed rim): each listed
// pixel's map cells for both radii gathered before the distance's test picks one (the two
// map columns' divisions side by side, so the reads no longer wait for the square root),
// and a sphere at most sixteen pixels wide works out its sixteen columns' squared distances
// and map columns once, before its list is read (TColumnPicks), each pixel picking them by
// permutes. All the same bits (a new test draws spheres whose boxes are fifteen to
// seventeen pixels wide, both sides of that bound, in every form against the plain one).
// Counted (10,000 atoms, a frame): 10,646 spheres, 1,503 of them drawing nothing; 131,800
// rows, 49,600 (38 %) left at their first depth test; of the 21,800 groups of eight rows
// planned, 5,340 (24 %) have every row left early. Each step both ways in turn in one
// process (a measurement-only switch, 40 blocks, the medians of the blocks' ratios new /
// old, cores 6 and 7 at once, load 5 to 10): the plan's offsets 0.989 / 0.990 of the
// spheres-only frame (the frame 0.996 / 0.990 / 1.001), the cells for both radii 0.977 to
// 1.010 (eight runs, median 0.990; the frame median 0.995), the column picks 0.980 to 1.006
// (median 0.988; the frame 0.996). All three against main's file of the wide sphere
// compiled beside this one, in turn in one process: the spheres alone 0.949 / 0.952 / 0.963
// / 0.975 / 0.997, the frame 0.976 to 1.011 (eleven runs, median 0.989); with shadows
// (unchanged) 0.996 / 1.008. Main's build and this one side by side on cores 6 and 7,
// swapped from run to run, medians of five (load 7 to 10): eighteen runs 0.87 to 1.11,
// median 0.99; the spheres alone eight runs 0.85 to 1.11, median 0.98. Jmol on the other
// core in the same minutes (load 9 to 11): this build 17.7 / 18.0 / 13.9 ms against Jmol's
// 31.9 / 32.6 / 24.2 (main's build 17.7 ms just before the last). Sampled, share of the
// frame (main's / this): the rim pass 5.96 / 4.65 %, the plan 4.30 / 4.47 % (it took the
// offsets' loop), the rows 15.4 / 15.9 %; a third of the rows' samples still sit on each
// row's first depth read. Tried and not kept (in turn in one process as above): the rim
// list gathered in a register and written in whole groups of eight, so that the rim pass
// reads each group from a single store (the frame 1.042 / 1.002); the box's rows asked for
// without the loop along each row where the box is under sixteen pixels wide (the spheres
// alone 1.019 / 1.020: fewer instructions, slower); the nearest and centre depths' floats
// found without a branch (1.000 / 1.004 / 1.004); each row first tested over the sphere's
// box, a read that does not wait for the plan's bounds (the frame 0.985 to 1.018 in eight
// runs, median 1.00, the spheres alone 1.020 / 1.030); the rows' arrays on whole cache
// lines (the same profile); the covered middle's profile worked out in floats (float square
// roots give another float than the table's at 1,280 of its 10,000 indices). Without the
// rim pass at all (wrong pictures, measurement only) a frame takes 0.93 to 0.96 of its
// time.
//
// The fast cylinder's lighting again (render/bitmapfuncs32b3d_bundlelights512.cpp): each
// line's lightsin is first only bounded, from the normal as it is, instead of worked out
// through the normal normalised, the reflection and its length (three square roots and
// two divisions one after another, which the colours and the drawing waited for). A
// bundle's normals t pv + sqrt(1 - t^2) qv lie within 2^-47 of unit length (tested in every
// lane), so the reflection's z from one dot product lies within 300 ulps of the one the
// plain form finds; lightsin is its root with bounds 2^-31 wide (2^-18 near the highlight's
// middle), the specular factors are bounded over that range and the colours from both ends
// compared: where they agree they are the plain form's (every channel falls as lightsin
// rises), elsewhere the attitudes are worked out as before (counted: 2 of 11,600 groups in
// two frames at 10,000 atoms). normsin is the same sum as before. And the lines' fractions
// are read into the lanes one by one instead of by a vector load over their stores, which
// waited for those stores. All the same bits (two new tests light reflections at and
// across the viewer, the second with channels half-way between bytes; it fails with the
// bounds' margins taken away). Both ways in turn in one process (a measurement-only switch,
// 1,000 pairs of frames, the medians of the pairs' ratios new / old, cores 14 and 15 at
// once, load 5 to 10; the switch doing nothing 0.997 to 1.001): the fractions 0.995 /
// 0.999 / 0.995 / 0.995 / 0.996 / 1.000; the bounded attitudes 0.996 / 0.997 / 0.989 /
// 0.994 without shadows, 0.999 / 0.997 / 0.990 / 1.000 with; both against main's lighting
// (its file compiled beside this one's) 0.993 / 0.988 / 0.992 / 0.994 / 0.990 / 0.991
// without shadows, 0.994 / 0.995 / 0.992 / 0.988 with. Main's build and this one side by
// side on cores 14 and 15, swapped from run to run, medians of five (load 9 to 10): 19.1 /
// 19.8 / 16.4 / 21.1 / 19.0 / 20.1 ms against 18.3 / 20.0 / 16.0 / 21.5 / 20.0 / 20.1
// (within the swings). The frame with shadows against the frame without
// (QM_BENCH_SHADOW_RATIO=24, both builds at once, then swapped): 1.821 / 1.806 against
// main's 1.844 / 1.799. Jmol on the other core in the same minutes (load 12 to 15): 28.2 /
// 26.8 / 17.2 ms against this build's 18.0 / 16.1 / 13.3 (0.60 to 0.77). Tried and not
// kept (in turn in one process as above): the ends handed to the lay-out in registers
// instead of read back by masked loads (0.997 / 1.000 / 1.000 / 0.998 / 1.003 / 1.007); the
// pieces' slots asked for before the lighting (1.000 / 0.998 / 1.002 / 1.002); both bounds'
// colours in one function, their parts without a factor worked out once (0.999 / 0.998 /
// 0.998 / 0.997 without shadows, 1.003 / 1.001 / 1.005 / 0.999 with). Looked at and left:
// a table per frame of lighting by attitude (the picture is a perspective one: no two bonds
// share a direction, nor two lines a t, to the bit, and colours by normal would need cells
// too fine to certify); the lay-out's colour factors of the one-colour pieces, which the
// drawing does not read (half the lay-out's divisions moved the frame by less than 1 %,
// above, and it would tie the lay-out to how the drawing reads). Bonds found hidden are
// not lit (their test comes first). What the lighting still waits for: the square roots of
// sqrt(1 - t^2) and of the bounded root, the factors' bounds and the colours.
//
// The fast cylinder's lines with shadows (render/bitmapfuncs32b3d_linebundle.cpp,
// _layout8.h): a bundle's shadowed lines drawn line by line as the unshadowed ones are (a
// loop per piece kind, the pieces of one colour in a function of their own), their steps by
// the loop without window and depth-range tests where the lay-out's lanes find it will do
// (the lanes now make that test with shadows too), each drawn step's shadow-space point
// worked out as the first step's point plus j steps (the plain form's running sums, modulo
// 2^64) instead of three sums carried through every step, and the shadowed end points kept
// inline (left to the compiler they had become calls, with the shadow test's own call in
// them: 2.5 % of the frame's samples). All the same bits (a new test draws shadowed bundles
// over maps whose shadow points lie on them or a thousand map widths beyond them on every
// side, whole and in a band, at tied depths, in every form against the plain one). Sampled
// side by side with main's build on cores 2 and 3 (load 8 to 15), share of the frame with
// shadows: the shadowed line drawing 15.86 / 16.17 / 16.66 / 17.28 % -> 13.96 / 15.06 /
// 15.22 / 16.02 % (the lay-out's lanes 1.8 to 2.1 -> 2.0 to 2.3 %). Counted by callgrind
// (AVX2 forms, set-up and two frames with shadows): 656.2 -> 645.8 million instructions.
// Both ways in turn in one process (a measurement-only switch, 40 blocks, cores 2 and 3 at
// once, load 11 to 14): 0.975 / 0.977 / 0.987 / 0.993 / 0.996 / 1.006. The frame with shadows
// against the frame without (QM_BENCH_SHADOW_RATIO=24, main's build and this one at the same
// time on cores 2 and 3, swapped from run to run, fourteen runs, load 8 to 15): 1.72 to 1.84
// (median 1.795) before, 1.70 to 1.87 (median 1.78) after; so the lines bring the goal of 1.5
// little nearer. Where the shadowed lines' remaining cost lies (measurement only, wrong
// pictures, in turn in one process, 40 blocks): the same loops without any shadow work 0.960
// / 0.960 / 0.969 / 0.976 of the frame's time, without the end points' shadow tests only
// 0.983 / 0.987 / 0.989 / 1.009, the steps' map cells read from one row kept in the cache
// 0.985 / 0.994 / 1.001 / 1.004 (the map's memory costs little here: its cells are asked
// for ahead); the steps' test is about ten cycles a drawn step. A warning for such
// measurements: with the new loops in the binary the compiler made the end-point writer
// shared with the old way a call there too, and the new way showed 0.92 to 0.94 of the old
// in turn in one process while it was about 0.99 of main's build. Tried and not kept: the
// colour of transitions and silhouettes lit or in shadow chosen without a branch on the
// shadow test (sampled 15.34 -> 15.42 %, side by side), the pieces' functions flattened so
// that the end points' shadow test is inline in the pieces of one colour too (14.96 ->
// 14.60 %, within the noise). Jmol 34.3 ms in the same minute as this build's 20.4 (one
// core without shadows, load 8 to 11).
//
// The wide sphere's rows with shadows in a function of their own
// (render/bitmapfuncs32b3d_stampedwide.cpp, DrawRowsShadowed): the shape of the unshadowed
// rows (a row of one group without a loop over its groups, the rows' pointers and bounds
// read once, the first lane mask from the row's bits, the halves' depth masks joined), the
// direct shadow points' margins worked out eight rows at a time before the rows
// (PlanMargins), the running sums out of line; then each direct point by two fused
// multiply-adds a coordinate (within the same bound of the running sum), the cell
// distances by reductions and one range, the depth decided by its difference's sign and
// size. All the same bits (a new test draws the patchy depths with shadows). Both ways in
// turn in one process (a measurement-only switch, 40 to 100 blocks, cores 0 and 1 at once,
// load 8 to 17), the frame with shadows: the function 0.985 / 0.978 / 0.983 / 0.966 of its
// time, the fused points 0.978 / 0.983 / 0.995 / 0.970 and 0.989 / 0.994 / 0.977 / 0.981
// on top. The frame with shadows against the frame without (QM_BENCH_SHADOW_RATIO=24,
// main's build and this one at the same time on cores 0 and 1, swapped from run to run,
// load 13 to 14): 1.721 / 1.724 / 1.767 / 1.747 / 1.740 / 1.742 against main's 1.766 /
// 1.750 / 1.781 / 1.795 / 1.761 / 1.835; so the goal of 1.5 is not met. Measured only
// (wrong pictures, in turn as above): the spheres' shadow test left out 0.893 to 0.905 of
// the frame's time, its gathers replaced by arithmetic 0.944 to 0.959, its gathers from a
// small table that stays in the cache 0.966 to 0.979 (against 0.985 from the map), the
// in-shadow map's picks left out about 0.99: the test costs about a tenth of the frame, of
// which the gathers half (their instructions and the misses on the map in equal parts),
// while halving its arithmetic (below) saved nothing. Sampled: a fifth of the rows'
// samples still wait on the first depth row's load, an eighth on the map's gathers. Tried
// and not kept (in turn in one process, 60 to 100 blocks): every row's shadow test before
// any depth row is read (1.051 to 1.071: the hidden rows' tests cost more than the waits
// they fill); the test without the branch on a drawn pixel (1.018 to 1.040); the test in
// sixteen float lanes with margins for the floats' rounding (0.6 % of the groups then
// taking the doubles' test), against the doubles' 1.002 to 1.006, and with two gathers of
// eight 0.997 to 1.013; the cells gathered as 32-bit words at their own addresses (no
// shift by the cell's parity, the map's last cell left to the running sums) with the fused
// points, 1.000 to 1.017 against the function alone; the gathers masked to the covered
// lanes (0.995 to 1.010); the sphere's own shadow
// disc asked for at its start (0.998 to 1.020), the next row's shadow cells asked for row
// by row (1.033 to 1.047); the rim pixels' colour from one gather after their shadow test
// instead of both maps' before it (0.989 to 1.012).
//
// A bond's set-up, outline and hidden test looked at as a whole
// (render/bitmapfuncs32b3d_fastcylinders.cpp, _drawn.cpp, zbuffer_u_hidden.cpp). Counted
// by callgrind (AVX2 forms, set-up and two frames, main's build): a bond takes 870
// instructions in PutCountedFast3dCylinder itself (330 of them the loops asking for its
// depth and picture rows) and 820 in its hidden test; a bond in sight 2,910 in its outline
// record (1,040 of them the records' AddRowMasks) and 9,340 in its lines. Counted (10,000
// atoms, a frame): of 10,624 bonds 4,824 are hidden, in runs (the answer changes 1,304
// times a frame, so its branch is mostly guessed right and the processor runs on into the
// next bond); an outline has 9.2 rows in 1.5 groups of eight lanes. The outline and the
// hidden test do not walk the same rows twice: a bond in sight is found so in the first
// row its test reads, and a hidden bond records no outline, so one pass giving both would
// only move the outline's work before the answer (tried before: slower). Sampled: a third
// of the test's samples sit on its compares after the depth rows' loads, a third of
// PutCountedFast3dCylinder's on the end of the axis' chain of square roots and divisions
// (both waits the processor mostly overlaps). Kept, each timed both ways in turn in one
// process (a measurement-only switch, 400 pairs of frames, the medians of the pairs'
// ratios new / old, cores 10 and 11 at once, load 6 to 13; the switch doing nothing, one
// run: 0.997): both parts of a side triangle in one group of the outline's AVX-512 lanes
// (a row lies in one part unless the middle vertex lies on it; then 5.0 shape passes an
// outline, 26 of their 40 lanes used) 0.998 / 0.996 / 0.995 / 0.996; the capsule test's
// spans of a group of rows cut to the window in lanes and its band test left out
// (CapsuleHidden visits only the band's rows) 0.998 / 0.996 / 0.990 / 0.992, with
// shadows 0.994; a span's bits as (2 << (last - first)) - 1 moved up by first and
// its two empty tests as one 0.996 / 0.996 / 1.000 / 0.994 / 0.997 / 0.999 / 0.997 /
// 0.999; the fast cylinder's twelve numbers tested finite by one sum of their v - v and
// one branch instead of twelve 0.994 / 0.991 / 0.993 / 0.991 / 0.994 / 0.994 (with
// shadows 1.001 / 1.001); the same for the outline's shapes (a triangle's and an
// ellipse's six numbers, a span's bounds by their magnitudes) 0.996 / 0.996 / 0.998 /
// 0.994. All the same bits (new tests: outlines with corners on rows and rows that fill a
// word, far depths just outside a band, a number at a time infinite or NaN). Counted by
// callgrind (AVX2 forms, set-up and two frames, where the AVX-512 steps do not run):
// 474.11 -> 473.26 million instructions. Main's build
// and this one side by side on cores 10 and 11, swapped from run to run, medians of five
// (load 11 to 14): twelve runs, ratios 0.79 to 1.23, median 0.92 (the pairs' medians
// above multiplied together: 0.976). The frame with shadows against the frame without
// (QM_BENCH_SHADOW_RATIO=24, both builds at once, then swapped): 1.784 / 1.875 against
// main's 1.808 / 1.748. Jmol on the other core at the same time (load 11): this build 13.5
// and 14.1 ms against Jmol's 17.9 and 25.3. Tried and not kept (in pairs as above): the
// box's rows asked for a cache line once each (1.006 / 1.005 / 1.005 / 1.009), and boxes
// of up to sixteen rows of four lines without a loop whose end depends on the box (1.011 /
// 1.010 / 1.011 / 1.010); the outline's first column from a bound without the ellipses'
// square roots (0.998 / 0.997 / 1.003 / 1.004); the axis worked out after the test for the
// bonds the last frame found hidden (by call order, measurement only: 1.000 / 0.999 /
// 0.995 / 0.996); a span's range test in lanes by two compares and its word's bounds by one
// unsigned compare (0.995 / 0.999 / 1.000 / 0.999); the cylinder's window test, the
// capsule's bounds and IntSpan's first empty test without their branches (0.997 / 1.000 /
// 1.002 / 1.005; IntSpan's alone 0.999 / 1.001 / 1.001 / 1.002, the capsule's bounds
// alone 1.003 / 1.005 / 0.994 / 0.995), the box's bounds without them (1.004 / 1.002 /
// 0.998 / 1.003); the outline's row range widened without branches (1.002 / 1.001 /
// 1.000 / 1.002).
//
// The shadow pass's span records and its overdraw, measured and not kept
// (render/withshadows.cpp, drawmol_shadowpass.cpp, drawmol_frame.cpp). An erase of more
// than 5,000 spans refills the whole map and reads none of them, and only the erase and
// the bands' copies read the records; the frame's pass keeping the first 5,000 spans of
// a record and only counting the rest (the 10,000-atom frame's 236,500 spans take 3.8 MB
// a frame; so 80 kB), the same map, counts and erase: both ways in turn in one process
// (sixteen runs of 40 blocks, cores 4 and 5, load 5 to 12) the pass 0.962 to 1.038 of its
// time (median 0.983), the frame with shadows 0.967 to 1.021 (median 1.000); the frame
// with shadows against the frame without (QM_BENCH_SHADOW_RATIO=24, main's build and this
// one at once on cores 4 and 5, swapped, six runs, load 7) 1.78 to 1.93 (median 1.885)
// against main's 1.81 to 1.86 (1.835), within the cores' swings. No gain in the frame,
// and every reader of the records would have had to allow for the lists cut short. Counted (a frame): 2,439,000 cell writes for a union of
// 527,000 cells; of the 21,274 figures 12,127 end with no cell of their own (4,881 of the
// 10,648 spheres, 7,246 of the 10,626 cylinders), and in the reverse order a test of each
// figure's box against a bit per cell already written finds 10,249 of them (every such
// sphere, 5,368 cylinders). Measured only (wrong maps): the pass without its fills 0.77 to
// 0.82 of its time, without its records 0.96. Tried and not kept (all the same bits, the
// frame hashes passed): the map drawn nearest the light first under such a cover, so that
// each cell is written once, by the figure that the order writes it with last (a figure's
// own cells marked once it is done, so that a cell it writes twice keeps its second
// value; a band whose corners' box lies under written cells left before its set-up; rows
// written by AVX-512 stores through the mask of the cells not yet written, or by runs in
// the other forms): 66,000 to 92,000 spans instead of 236,500 and half the bands left
// out, but the drawing 1.27 to 1.47 times as long (its loop alone, both ways in turn in
// one process, 3.0 to 3.4 ms against 4.0 to 4.5), the pass 1.05 to 1.34 times. Not the
// masked stores (plain ones in their place: 0.94 to 1.01), not the cover's memory (a row
// of it in the first-level cache: no faster), not the reverse order (the plain writers in
// it: 1.00); the bands' box test saves 13 % of the pass, but a drawn figure's reads,
// masks and marks of the cover cost more than the stores they save. Also not kept: the
// shadow order's key read inline instead of through MidShPos (the pass 0.985 to 1.036);
// the map on one 2 MB page (aligned, madvise; the page was given): the pass 0.986 to
// 1.063, the frame with shadows 0.989 to 1.007.
//
// The span records and their erase once more (render/bitmapfuncs32b3d_drawn.cpp, _record.h,
// spanerase.cpp, recordsinstep.h). Counted (10,000 atoms, one core, a frame): 138,117 spans
// in each of the picture's and the depth buffer's records (16 bytes each, 2.2 MB a record),
// 1.37 million elements whose union is 514,000 in only 3,670 runs (9,313 of the union's
// 19,200 words touched, 6,138 of them full); 108,000 spans of up to 16 pixels, 30,000 of 17
// to 32. Kept, all the same bits: the recorder keeps track of whether the two records hold
// the same pixels span for span, every recorded row where one geometry of the two row
// tables puts it (checked row by row as the rows are recorded; anything else that writes a
// record puts them out of step), and in step the erase marks only the picture's record and
// fills each run of its union in the picture and, row by row, in the depth buffer; the
// depth record is no longer read back and marked (the erase 1.10 -> 0.79 ms, medians of
// 300 erases each way). And a figure over two sector columns no longer widens its sectors
// row by row when every sector its box reaches holds the box's part already (a border is
// the least and the most of what widened it; most hold their whole sector once the picture
// fills up). Sampled, share of the frame: the erase 5.1 -> 4.0 %, the sectors 2.4 -> 0.8 %
// (WidenSectorsByRows and ByMasks gone, the new test 0.5 %), AddRowRuns 4.7 -> 5.3 % (the
// rows' places). Both ways in turn in one process (a measurement-only switch, 40 blocks,
// cores 12 and 13 at once, load 4 to 13, the blocks' median ratio old / new): the erase in
// step alone 1.019 / 1.028 / 1.008 / 1.011 / 1.012 / 1.019 without shadows, 1.024 / 1.014 /
// 1.006 / 1.022 / 1.021 / 1.024 with; with the rows' check on the old side too, twelve
// runs 0.998 to 1.020 (median 1.010); the sectors held 1.003 to 1.041 (median 1.016);
// everything against main's paths 1.036 / 0.983 / 1.029 / 1.018 / 1.022 / 1.027 / 1.019 /
// 1.008 / 1.003 / 1.039 / 1.026 / 1.026 without shadows (median 1.022), 0.992 / 1.008 /
// 1.001 / 1.012 / 0.989 / 1.022 with, and eighteen runs more with shadows 0.985 to 1.035
// (median 1.012). Main's build and this one side by side on cores 12
// and 13, swapped from run to run, medians of five (load 5 to 13): twenty runs without
// shadows, ratios 0.86 to 1.24 (the medians of the two sets of ten 0.99 and 1.015: within
// the swings), six with shadows 0.92 to 1.07, median 0.98. Jmol on the other core in the
// same minutes (load 5 to 6): 18.9 / 14.9 / 23.2 ms against this build's 13.0 / 13.3 / 12.2
// (0.69 / 0.89 / 0.53). Measured only (wrong sectors): the sectors not widened at all
// 0.976 of the frame (before the held sectors). Tried and not kept: the union kept by the
// recorder itself, each row's word marked into it as the row is recorded, so that the
// erase reads neither record (the frame 1.5 % slower: the union's words, 300 kB for both
// buffers, miss in the caches in the middle of the drawing; AddRowRuns 4.7 -> 6.7 %,
// AddRowMasks 2.2 -> 4.5 %); the erase's fills by stores that bypass the cache (1.08
// times: the drawing then reads the lines the erase had brought in) or by rep stos
// (1.008); the rows' places checked in a loop of their own after the rows (1.4 % of the
// frame by itself). The AVX2 and plain forms and frames in bands record single spans and
// stay out of step (erased as before), as do the larger spheres of the 1,000-atom block
// (43,237 picture spans against 26,502 depth spans).
//
// The wide sphere's rim with shadows (render/bitmapfuncs32b3d_stampedwide.cpp): MixRim<true>
// gives way to MixRimShadowed, in the shape of MixRimUnshadowed. Each rim pixel's radius is
// picked from its squared distance before the square root where bounds 2^-48 either side of
// vr^2 leave no doubt (the rest read their cells again after the root), so the lit and the
// in-shadow map's cells are gathered at once, waiting for neither the root nor the shadow
// test; a sphere at most sixteen pixels wide takes its columns' squared distances, map
// columns and shadow points' column parts from registers (TColumnPicks, TColumnShadows).
// And the shadowed rows' offsets and rim list entries come from the rows' plan, as without
// shadows (DrawRowsShadowed's own loop over the rows' pointers goes). The unshadowed side's
// code is the same instruction for instruction. All the same bits (a new test: spheres
// fifteen to seventeen pixels wide with shadows, lit and in shadow, every form against the
// plain one). The old rim and two new forms in turn in one process (a measurement-only
// switch, cores 0 and 1, load 6 to 8) and sampled there, so that the three share each
// state of the machine: the rim pass 2,142 samples (old), 1,954 (all four cells, both maps
// at both radii, gathered before both tests), 1,889 (kept: the radius picked first); in the
// spheres-only frame 2,289 / 2,074 / 1,990. Kept form against old, 60 blocks a run: the
// frame with shadows 0.991 / 0.995, its spheres alone 0.978 (the frame's ratios alone lie
// within their noise, about 1.5 %). The plan's offsets (100 blocks in turn): the
// spheres-only frame with shadows 0.991 / 0.995, the whole frame 0.999 / 1.002. Main's
// build and this one side by side on cores 0 and 1 (the frame with shadows), swapped from
// run to run, medians of five (load 2.4 to 2.8): sixteen runs 0.86 to 1.11, median 0.98.
// The frame with shadows against the frame without
// (QM_BENCH_SHADOW_RATIO=30, both builds at once, then swapped): 1.732 / 1.764 against
// main's 1.765 / 1.761. Tried and not kept: the shadow test first and then the cells of
// the map it picks for both radii (two gathers waiting for the shadow map's: the rim pass
// 1,827 samples against the old one's 1,682 and the four cells' 1,632 in one run).
//
// This round as a whole (the wide sphere's plan, rim and shadowed rows, the bundle
// lighting's bounded attitudes, the shadowed lines by a loop per piece kind, the outline's
// and the capsule test's lanes, the depth record erased from the picture's union and the
// sectors already held left alone), against the build of the round's start, 10,000 atoms,
// one core, both programs at the same time on cores 6 and 7, swapped from run to run,
// nine repetitions each (load 5 to 8): twelve runs, the fastest repetitions' ratios this /
// start 0.693 to 1.150 (median 0.966), the medians' ratios 0.803 to 1.083 (median 0.977).
// Jmol on the other core at the same time: twelve runs at load 6 to 8 (other programs on
// the machine), ours 11.5 to 16.7 ms against Jmol's 15.8 to 30.1, ratios 0.43 to 0.82,
// median 0.58; eight more with nothing else running (load 3 to 11, falling), ours 10.5 to
// 17.1 ms against 14.4 to 27.9, ratios 0.61 to 0.83, median 0.72; all twenty 0.63. The
// frame with shadows against the frame without (QM_BENCH_SHADOW_RATIO=24, both builds at
// once on cores 2 and 3, six runs, load 5 to 8): 1.727 to 1.744 against the start's 1.751
// to 1.827. All cores, both builds in turn, medians of three (load 14): 10,000 atoms 2.43
// / 2.66 ms without shadows against 2.37 / 2.69, with shadows 3.87 / 4.34 against 4.62 /
// 4.51; 100,000 atoms 13.3 / 13.3 against 12.6 / 14.0, with shadows 21.1 / 22.5 against
// 26.2 / 23.8. The 103,823-atom block turned in the window (View > FPS benchmark, View >
// Show FPS, under Xvfb, load 5 to 12): draw time 10.9 to 26.5 ms, 34 to 82 frames a
// second as the block turned and the machine's load changed.
//
// The wide sphere's shadow test looked at again (render/bitmapfuncs32b3d_stampedwide.cpp):
// nothing kept. Counted (10,000 atoms, one core, a frame with shadows): 68,000 groups of
// sixteen lanes with a drawn covered pixel, 430,000 such pixels, 67 % of them in shadow;
// the groups 65 % wholly in shadow, 16 % wholly lit, 19 % mixed (the rows 66 / 15 / 19 %);
// the spheres wholly in shadow are 53 % of those that draw but hold only 26 % of the
// pixels, the rows wholly in shadow 53 % of them. Sampled (main's code, core 2, load 8 to
// 13): the test and the in-shadow picks hold a third of DrawRows<true>'s samples, a third
// of those on the first gather's result. A load of a sphere's middle cell timed at its
// start (rdtsc, measurement only) takes 10 to 20 cycles more than the same load again: the
// cells asked for two figures ahead lie in the second-level cache, 4 % of them farther. The
// rows' cells lie in boxes of at most 16 x 4 cells for 17 % of the groups (8 x 8: 31 %):
// the light's axes lie oblique to the picture's rows, so loaded map rows would serve few
// groups. Tried and not kept, all the same bits (both ways in turn in one process, a
// measurement-only switch, 40 or 60 blocks, cores 2 and 3 at once, load 8 to 28, the
// blocks' median ratio new / old, the frame with shadows): the least and the largest cell
// of the box of every covered pixel's direct shadow point (one masked load a map row, the
// box widened by the margin), which decide a pixel without its cell where its depth lies
// beyond the margin from them: 38 % of the drawn groups decided (boxes per row: 43 %),
// DrawRows<true> 19.4 -> 18.2 % of the samples, but PlanMargins with the box 2.4 % (its
// loads take the misses the gathers had): 1.006 / 1.017 / 1.004 / 1.002; only the map that
// a group's drawn pixels read where they all read one (four groups in five): 0.988 to
// 1.016, six runs, median 1.001; the cells read at the points moved by an estimate of the
// profile (rcp14 of rsqrt14, so that the gathers wait for no square root; decided where the
// exact point lies within 0.5 less the margin of the estimate's cell): 0.980 to 1.007, six
// runs, median 0.996, the spheres alone 0.995 to 1.007, both changes together 0.992 to
// 1.005. The group's drawing waits neither on the test's instructions nor on its chain to
// the gathers; what the shadows add there stays about 2 ms a frame.
//
// The render library compiled with profile feedback (GCC 12): an instrumented copy of the
// library's objects linked whole into a training program (-fprofile-generate, the counters
// updated atomically for the worker pool's threads), the library then compiled with its
// counts (-fprofile-use; both compilations given the same auxiliary base name by -dumpbase,
// without which the counts of a file's local functions, which carry the object's path, are
// not found). Looked at and nothing kept. The training drew the block at 300, 1,000, 10,000
// and 100,000 atoms in ball-and-stick, space-filling and sticks, with and without shadows,
// edges, fog, transparency, grey and zoomed, the helix bundle of the test data, the block in
// bands on the pool, and the AVX2 and plain forms a little (about 150 frames, 25 s with the
// instrumented copy at load 13). All the same bits (the render tests and the frame hashes
// with QM_FRAME_HASHES_LARGE=1 passed on the trained build). Counted by callgrind (AVX2
// forms, set-up and two frames): 472.9 -> 444.3 million instructions; the benchmark's code
// 755 -> 690 kB. Timed, main's build and the trained one in turn on one core
// (QM_BENCH_SHADOW_RATIO=8 or 16, cores 0 and 1 at once, load 8 to 13), the medians of the
// pairs' ratios trained / main without / with shadows, 20 to 32 pairs each: 0.961 / 0.985,
// 0.990 / 1.013, 0.975 / 0.970, 0.986 / 0.990, 1.009 / 1.015; 100,000 atoms 0.949 / 0.964
// (10 pairs, load 18); all cores within the machine's swings (six runs in turn). With
// -fprofile-partial-training (the code the training never ran compiled as without a
// profile): 0.985 / 0.931, 0.999 / 1.024, 0.985 / 1.005, 1.000 / 0.998; trained on the
// benchmark's own frames alone: 1.017 / 0.976. So 1 to 2 % at 10,000 atoms without shadows
// and about 1 % with: the hot code's branches are few and already laid out by hand, and
// fewer instructions did not give the time. Not worth a second compilation of the library
// and a training run in every build.
//
// The shadow pass on one core again (render/drawmol_frame.cpp, objects3dclasses_u.h,
// _spheres.cpp, _cylinders.cpp). Sampled (the pass alone, main's build): the discs 23 %,
// the bands 35 %, the placements 15 % (half of a cylinder's placement on the first load of
// its object, which the last placement did not ask for), the sort 8 % (its keys, written
// by the placement, have left the cache), PrepareShadows 6 % (two thirds of it on asking
// for the figure objects in the shadow order), the map's refill 1.5 % (an erase of more
// than 5,000 spans refills all of it: 2 MB, about 0.1 ms). Kept, all the same bits: the
// map drawn from each figure's
// cast taken at the placement (its disc or band with the values its DrawShadow gives the
// writers, a cache line each, TSphere::ShadowDisc / TCylinder::ShadowBand) instead of from
// the objects through three virtual calls a figure; the last placement asking for each
// object eight figures ahead. Both ways in turn in one process (a measurement-only switch,
// cores 6 and 7 at once, load 10 to 17, the medians of the blocks' ratios new / old): the
// sort and the casts together, the pass alone (QM_BENCH_SHADOW_PASS's passes, 60 blocks)
// 0.895 to 0.928, the frame with shadows (40 blocks) 0.968 to 0.997; the objects asked for
// ahead, the pass 0.876 to 0.914, the frame 0.976 to 0.995 (median 0.983). The frame with
// shadows against the frame without (QM_BENCH_SHADOW_RATIO=24, main's build and this one
// at once on cores 6 and 7, swapped from run to run, four runs of three, load 12 to 16):
// 1.689 to 1.773 (median 1.745) for main's build, 1.638 to 1.778 (median 1.694) for this
// one; four more at load 12 to 14, the frames 11 to 15 ms without shadows: 1.674 to 1.787
// (median 1.718) against 1.670 to 1.755 (median 1.703), those runs with the order below.
// The casts and the objects asked for ahead without it, this build and main's at once on
// cores 6 and 7, swapped, six runs of nine (load 14): fastest frames with shadows 0.94 to
// 1.015 (median 0.987). The goal of 1.5 is not met. Tried and not kept: the order sorted
// from the last frame's (the new keys put in its places by one pass of insertion while
// few keys move, else the radix sort as before), the sort's share of the pass 8.1 -> 2.4 %
// with the scene drawn again unchanged, but with the scene turned 0.002 radians before
// each pass the insertion gave up in 1,489 of 1,500 passes (the block's figures lie in
// planes whose keys are nearly tied) and the pass was 0.984 to 1.024 of its time (median
// 1.003): a turning scene, which is what this frame stands for, gains nothing; the
// cylinders placed in shadow space
// eight at a time in AVX-512 lanes (in the projection's groups and in the last placement;
// the same bits): the pass 1.036 to 1.064 of its time, the frame 0.986 to 1.013; the
// map's cells of the figure three ahead asked for from its cast (PrefetchShadowDisc /
// Band): the pass 1.08 to 1.14, the frame 0.984 to 1.035.
//
// The fast cylinder's shadowed line pieces looked at again (render/bitmapfuncs32b3d_linebundle.cpp):
// nothing kept. Counted (10,000 atoms, one core, a frame): 203,300 drawn shadowed steps, 151,900
// of them (75 %) in shadow, the answer changing between a piece's drawn steps 7,300 times; 26,700
// end points pass their depth test and take the shadow test (the transition's first end 1,794
// times and the last piece's first end 1,813, each right after the piece before has tested the
// same point). Where the shadow work goes (measurement only, wrong pictures; frames in pairs,
// both ways in turn in one process, 300 to 600 pairs, the median of the pairs' ratios, cores 4
// and 5 at once, load 8 to 26; the same switch doing nothing 0.999 to 1.007): the steps without
// their shadow test 0.971 / 0.979 of the frame with shadows, the end points without theirs 0.984
// / 0.990, both 0.960 / 0.962; the pieces of one colour alone with their steps' test left out
// 0.985 / 0.985, with the test made but its answer not used 1.000 / 0.998 (so the test's own
// work counts, not the wait for its answer), with their shadow walks read but never tested 0.988
// / 0.993 (the set-up costs next to nothing); the map's cells read from one cell instead 0.995
// for the steps, 1.001 / 1.008 for the end points; the lay-out's shadow walks (ShadowWalk8) left
// out 0.988 to 0.993. So the remaining cost, about 4 % of the frame with shadows, lies in the
// tests' own instructions: about eight cycles a drawn step, about forty an end point. Tried and
// not kept (all the same bits, the tests against the plain form passed): a piece's steps'
// answers eight at a time in AVX-512 lanes from its first drawn step on (each step's point as j
// steps from the first one by 64-bit products, narrowed with saturation for the cell test; 49,000
// sets of lanes a frame), with the cells gathered into a word of bits 1.003 to 1.013 (40 blocks;
// the lanes' function 2.2 % of the samples, half of them on its gather), with each drawn step
// reading its cell from the lanes' list 0.990 to 1.017 (40 blocks) and 1.005 to 1.012 (pairs);
// the same with the steps before the first drawn one walked by a loop of their own, so that the
// lanes are worked out outside the steps' loop, 1.009 / 1.013; the end points' test inline and
// without branches (PointInShadow's bounds as -0.5 <= v < 999.5, its index by the conversion's
// rounding, the two divisions in one instruction; PointInShadow's 0.8 to 1.4 % of the samples
// gone) twenty runs 0.994 to 1.004, median 0.999; that test made before the end's depth test,
// to run beside its read, 1.032 to 1.039; the pieces of one colour's shadow walk captured by
// value 1.005 to 1.011; the first eight steps' cells and depths of every piece worked out by
// the lay-out's lanes (ShadowWalk8, the point moved by its step eight times, the tables read
// by the drawn steps) 1.009 to 1.017, the drawing alone with them 0.992 to 0.998 (the lanes'
// tables cost the lay-out about 1.5 % of the frame, for pieces most of which draw nothing).
// Two things to know for such measurements: with two ways of the shadowed pieces in one binary,
// GCC made the silhouette's drawn step (DrawShadowedLinePiece's lambda) a call in one of them,
// once a drawn step (mark the steps always_inline when comparing); and frames in pairs gave
// steadier ratios on this machine than blocks of five.
//
// The wide sphere without shadows again (render/bitmapfuncs32b3d_stampedwide.cpp): the
// whole sphere one function of AVX-512 code (StampWideUnshadowed: StampWide<false>
// flattened, its set-up, plan, rows and rim inline instead of a call each that set up its
// constants again, its scalar set-up compiled for the wider instruction set; only the
// span records remain calls), the rim's radius picked from the squared distance before
// the square root as in MixRimShadowed (one gather of the map a group of eight instead of
// two), each row's depth and picture pointers worked out eight rows at a time after the
// plan (RowPointers; DrawRows<false> loads them instead of a row pointer, a bound and
// their sums), and the rim's column values (TColumnPicks) worked out right after the
// rows are asked for instead of at the rim pass's start. All the same bits (a new test
// draws spheres whose rim pixels lie on the radius or a double inside it, with and
// without shadows, in every form against the plain one; it fails with the rim's second
// read left out). Counted (10,000 atoms, a frame): of 131,830 rows 82,259 pass their
// first depth test, of which 18,324 are at most eight pixels wide and 5,574 wider than
// sixteen; their covered middles: none 10,281, all hidden 5,986, all drawn 25,841,
// partly drawn 40,151 (the rim pixels: none painted 10,904, all 28,624, some 42,731), and
// only 207 paint nothing after the whole row's work: rows wholly hidden or wholly drawn
// beyond those left early are too few for a cheaper path. Timed by the processor's
// time-stamp counter around each pass (measurement only), ticks a sphere: set-up and
// asking for the rows 200 to 220, plan 190 to 240, rows 1,050 to 1,100, rim 345, records
// 390 to 420; the rows 851 when their lines were first brought in by plain loads and
// waited for (so a fifth of the rows' time is the wait for memory, the first row's depth
// load still holding 16 % of the sphere's samples), 858 with the map's rows brought in
// too (the map costs nothing). Each change both ways in turn in one process (a
// measurement-only switch, 200 pairs of frames, the medians of the pairs' ratios new /
// old, cores 8 and 9 at once, load 8 to 27): the one function 0.961 / 0.966 / 0.966 /
// 0.977 / 0.967 of the spheres-only frame, 0.981 / 0.973 / 0.992 / 0.984 of the frame;
// the rim's single read 0.985 to 1.007 (median 0.993) and 0.996 to 1.000; the row
// pointers on top 0.984 to 0.999 (median 0.993) and 0.994 to 1.004 (median 0.999); the
// column values first 0.982 to 0.994 (median 0.990) and 0.993 / 0.996 / 0.993. All four
// against main's file of the wide sphere compiled beside this one, in turn in one process
// (load 11 to 18): the spheres-only frame 0.949 / 0.948 / 0.952 / 0.953 / 0.964 / 0.970,
// the frame 0.977 / 0.982 / 0.983 / 0.977 / 0.989; with shadows (that form unchanged) the
// frame 0.997 / 1.000. Main's build and this one side by side on cores 8 and 9, swapped
// from run to run, medians of five (load 10.6 to 14.4): 11.8 / 11.4 / 12.3 / 12.1 / 12.2 /
// 11.5 / 13.7 / 12.3 / 12.0 / 12.0 / 18.6 / 13.0 / 12.7 / 11.8 ms against 12.1 / 12.1 / 12.4
// / 16.1 / 13.0 / 12.6 / 16.7 / 11.7 / 11.8 / 12.0 / 15.9 / 15.4 / 13.1 / 11.5 (ratios 0.75
// to 1.17, median 0.97: within this machine's swings). The frame with shadows against the frame without (QM_BENCH_SHADOW_RATIO=24, both
// builds at once, then swapped): 1.782 / 1.740 against main's 1.722 / 1.750 (the shadowed
// form unchanged). Jmol on the other core in the same minutes (load 10.5 to 10.8): this
// build 11.4 / 12.0 / 12.7 ms against Jmol's 20.4 / 16.6 / 19.7 (0.56 / 0.72 / 0.64).
// Tried and not kept (in turn in one process as above): the shadowed sphere made one
// function the same way (0.999 to 1.005 of the frame with shadows); each row's first
// depths read a row ahead, its leave decided there (1.015 / 1.024 of the spheres-only
// frame, 1.012 of the frame: the wait is for memory, not for the branch); the plan two
// groups of eight rows at a time, each step for both before the next, so that their
// chains of divisions and roots run side by side (1.0005 to 1.017, the frame 0.997 to
// 1.016; the plan runs while the rows are on their way anyway); the upper half's profile
// root left out where the covered middle lies in the lower eight lanes, again within the
// one function (1.002 to 1.012); the rim's bytes mixed in float lanes, sixteen bytes at a
// time, the doubles' form taken only where a byte's sum lies within 2^-12 of a half
// (0.991 to 1.015 of the spheres-only frame, though the mixing costs 2 to 3 % of the
// frame: an exclusive or in its place, wrong pictures, 0.968 to 0.985; its chain from
// the pixel's square root to the scatter stays as long).
//
// The fast cylinder's lines without shadows again (render/bitmapfuncs32b3d_linebundle.cpp,
// _layout8.h, scenerows.h): the picture's and the depth buffer's row tables now know
// whether their rows lie a fixed stride apart (TRowTable::MeasureStride where the frame's
// tables are set, cleared by any change of a row), and where both do the unshadowed
// pieces' steps and end points find their elements from x, y and the stride instead of
// reading the row's pointer from its table first; the lanes' lay-out also works out the
// rounded end points' offsets in the depth buffer, so an end point's depth read waits for
// one load. All the same bits (new tests: row tables of every layout, bundles over even,
// uneven, wider and reversed depth rows). Sampled (one core, 10,000 atoms, main's build):
// OneColourPiece's samples half in its steps' loop, 29 % in its end points, 11 % in its
// set-up; most of the loop's on the landings after its branches. Both ways in turn in one
// process (a measurement-only switch, 300 to 600 pairs of frames, cores 10 and 11 at
// once, load 10 to 21, the medians of the pairs' ratios new / old): the steps alone by
// the stride 1.000 / 1.008, with the end points 0.988 / 0.986; the end points' offsets
// from the lay-out on top 0.996 / 0.987 / 0.989 / 0.994; both against the tables' way
// 0.998 / 0.987 / 0.990 / 0.983, the line drawing 21.0 -> 19.9 % of its frames' samples;
// in the AVX2 forms (QM_BENCH_NO512=1) 0.994 / 0.994. Main's build and this one in turn on
// each of the two cores, ten rounds each (load 8 to 10): medians 14.6 -> 14.45 ms, the
// rounds' ratios 0.85 to 1.26 (median 0.979).
// Main's build and this one side by side on cores 10 and 11, swapped from run to run,
// medians of five (load 12): eight runs 0.86 to 1.13, median 0.94 (within the swings). The
// frame with shadows against the frame without (QM_BENCH_SHADOW_RATIO=24, both builds at
// once, then swapped): 1.769 / 1.789 against main's 1.737 / 1.764 (only the frame without
// shadows changed). Jmol on the other core in the same minutes (load 12 to 18): 26.4 /
// 22.7 / 28.0 ms against this build's 16.4 / 15.3 / 16.4 (0.62 / 0.67 / 0.59). Tried and
// not kept (in turn in one process as above): the first step's depth offset from the
// lay-out too (1.011 / 1.005: a step's reads do not wait on its address the way an end
// point's do); the pieces of one colour walked for a fixed 8 or 16 steps, the steps past
// the last tested against a depth of minus infinity so that no loop end is guessed
// (1.014 / 1.014: the extra steps cost more than the guesses they save).
//
// The wide sphere's rim, plan and set-up with shadows looked at
// (render/bitmapfuncs32b3d_stampedwide.cpp): nothing kept. Sampled (main's build, 10,000
// atoms, one core, cores 2 and 3, load 7 to 15): MixRimShadowed's samples lie after its
// gathers (the lit map 11 %, the in-shadow map 6 %, the shadow map's cells 10 %, the
// pixels below 4 %) and its scatter (5.5 %); StampWide<true>'s own are its rows' requests
// (as without shadows); PlanRows<true>'s lie on the chain of square root, division and
// the tables' test that both forms share. Counted (a frame with shadows): 21,826 blocks of
// eight rows, 16,483 of them with a row past its first depth test; 1,503 spheres (14 %)
// with none. Tried and not kept (all the same bits; both ways in turn in one process, a
// measurement-only switch, cores 2 and 3 at once, the blocks' median ratio new / old):
// each block's shadow values and margins planned only when the first of its rows that
// may paint is drawn (the rows left at their first test and the hidden spheres then
// plan none): the spheres-only frame 1.006 / 1.009 (200 blocks, load 15), sampled
// PlanRows<true> 3.00 -> 2.49 % but the late plan 1.01 % (its divisions now in the rows'
// way); the sphere left before its plan where every stored depth of its box lies nearer
// than its nearest (middle row first): the frame 1.010 (100 blocks), the spheres alone
// 1.016 (200, load 10 to 15); the rim's column tables (TColumnPicks, TColumnShadows)
// worked out before the rows instead of after them: the spheres alone 1.004 / 1.000 (200
// blocks, load 14); the margins worked out in the plan from its registers (PlanMargins'
// pass over the rows gone): the spheres alone 0.985 / 0.996 / 0.999 / 0.981, the frame
// 0.999 / 0.992, but sampled against main's build at the same time (48,000 samples each)
// PlanRows<true> 3.95 % against main's 3.78 + 0.17: the same work moved. A new test:
// spheres of up to 63 rows with shadows over stripes of near and far depths, whose blocks
// of eight rows are hidden or drawn (and some spheres wholly hidden), every form against
// the plain one.
//
// A bond's set-up, outline and hidden test once more (render/bitmapfuncs32b3d_fastcylinders.cpp,
// _drawn.cpp, _cylinders.h): the outline's start (its ends made bigger, with the radii's
// division, each end ellipse's a and its square root, each end's reach to either side by two
// more square roots) worked out from the axis before the hidden test (OutlineStartOf), whose
// reads of the depth rows leave time for them, instead of at the head of the chain the
// outline's shapes wait for; CylinderOutlineDrawn records the outline from it. All the same
// bits. Both ways in turn in one process (a measurement-only switch, 800 pairs of frames, the
// medians of the pairs' ratios new / old, cores 12 and 13 at once, load 11 to 28): 0.9974 /
// 0.9955 / 0.9950 / 0.9967 without shadows, 0.9950 / 0.9989 with. Where a bond's outline goes (measurement
// only, wrong records, 300 pairs each): the frame without the outline 0.901 / 0.897 of its
// time (so the outline, its records and their erase are a tenth of the frame), with its row
// words but no records 0.958, with its shapes set up only 0.932 / 0.924, only the end
// ellipses 0.909, only the side triangles 0.911; without the picture rows asked for once a
// bond is found in sight 1.071. Tried and not kept (in pairs as above, all the same bits):
// the outline's groups of rows without their branches on which shapes reach them (a shape
// without rows given an empty row range; only a group with a row in both parts of a triangle
// takes them one after the other) 0.9954 / 1.0028 / 0.9994 / 1.0016; the spans' bounds
// rounded straight to integers by conversions with their own rounding, the window's columns
// read once an outline, 1.0002 / 0.9989; all four shapes set up before the hidden test as
// well 1.0087 / 1.0208, the end ellipses only 1.0151 / 1.0135 (the hidden bonds pay for
// them); the start's four square roots two at a time 1.0040 / 0.9999; the lines' normal
// frame's square root before the test 1.0022 / 0.9994; the picture rows asked for before the
// test with the depth rows, in the same loop 1.0017, after them 0.9992. Main's build (made
// the same way) and this one side by side on cores 12 and 13, swapped from run to run,
// medians of five (load 9 to 10): six runs, ratios 0.78 to 1.09, median 0.99. The frame with
// shadows against the frame without (QM_BENCH_SHADOW_RATIO=24, both builds at once, then
// swapped, load 7 to 10): 1.718 / 1.710 against main's 1.791 / 1.688. Jmol on the other core
// at the same time (load 8): 25.1 and 20.1 ms against this build's 14.0 to 18.0 (median
// 15.8) and 14.2 to 17.2 (15.5): 0.63 and 0.77.
//
// The span records again (render/bitmapfuncs32b3d_drawn.cpp, _record.h, recordsinstep.h,
// scenerows.h): a row table counts its changes (Reset, SetRow, Release), and the first
// recorder in step checks every row both tables hold against the geometry once (again
// only after a table changes), so that no recorded row needs its own check (two
// multiplications and compares a row, where the tables were found placed); a sphere's
// rows (AddRowRuns) written in one pass that also finds their spans' bounds, in place of a
// pass for the bounds before the records (rows found to reach beyond the windows are not
// counted and go as spans, as before); the in-step test, the rows' test and a sector's
// border inline instead of calls. All the same bits (new tests: rows set again where they
// were keep the records in step, a moved picture or depth row puts them out of step once
// a row is recorded there). Both ways in turn in one process (a measurement-only switch,
// main's AddRowRuns and the rows' own checks on the old side, cores 14 and 15 at once,
// load 14, the medians of the pairs' ratios new / old): 0.985 / 0.987 without shadows
// (400 pairs of frames), 0.998 / 0.995 with (300 pairs), and on top of this round's
// first merges 0.986 / 0.982 and 0.999 / 1.001 (load 7 to 8); the steps alone, the tables
// checked once 0.981 / 0.982 (500 pairs, load 10), the one pass 0.993 / 0.992 / 0.990 /
// 0.991 (load 22 to 29). Sampled, both builds at once on cores 14 and 15 (load 15): the
// recorder's row writers 8.54 -> 7.01 % of the frame (AddRowRuns 5.60 -> 1.59 and
// WriteRowRuns 3.06, AddRowMasks 2.56 -> 2.36, SectorBorder 0.38 -> inline). Main's build
// and this one side by side, swapped from run to run, medians of five (load 12 to 15):
// eight runs without shadows 0.85 to 1.18 (median 0.99), eight with shadows 0.89 to 1.13
// (median 0.99), within the swings. The frame with shadows against the frame without
// (QM_BENCH_SHADOW_RATIO=24, both builds at once): 1.815 / 1.778 / 1.847 / 1.800 against
// main's 1.739 / 1.737 / 1.798 / 1.719 (the frame without shadows gained more). Jmol on
// the other core (load 10 to 11): 31.4 / 18.1 / 29.6 ms against this build's 13.9 / 13.0 /
// 12.3. Counted (10,000 atoms, one core, a frame): the erase in step fills 7,514 runs of
// 4.2 MB (2,833 under 64 bytes, 2,336 under 256, 997 under a kilobyte, 1,347 longer),
// each run of the picture's union and then its rows of the depth buffer; the fills'
// samples sit on their stores (the buffers' lines come from memory) and the marking's on
// the record's loads, so the erase is bound by memory, not by the fills' set-up. PutShown
// per figure: every eighth figure the list's line eight lines ahead asked for, the object
// four figures ahead asked for line by line, with shadows the shadow cells of the figure
// two ahead, the two switches set and Draw called; its samples sit on the
// figure's first load after the call's return and on the prefetches (waiting for memory
// while the drawing's misses are in flight). Tried and not kept: the recorder's
// constructor inline in its callers (sampled: the constructor's 0.6 % went, but
// CylinderDrawnOnAxis rose 3.6 -> 4.4 % and the sphere's RecordRows appeared at 1.1 %).
//
// The fast cylinder's lighting once more (render/bitmapfuncs32b3d_bundlelights512.cpp,
// _lights.cpp): what it asked for again at every bond, and what its bounded attitudes
// waited for. Each line's n . ln and n.z for the bounded attitude are taken from products
// worked out once a bundle, t (pv . ln) + s (qv . ln) and t pv.z + s qv.z (pv and qv tested
// once a bundle to be within 2^-41 of unit length), instead of from the normal's rounded
// coordinates, so that only the square root s comes before them; the bounded root's width
// is picked from 1 - a^2 before its root, the specular bounds' exponent negated in its
// product and their series fused (the margins as before). Both lights' normalised
// directions are kept per thread with the lights' bits and a count of the frame's
// RememberNormalizedLights (NormalizedLightVect's two calls a bond were 0.37 % of the
// frame). With shadows the surfaces' parts in shadow, CountColor(surf, 0, 1), take
// exp(-shininess) from a per-thread store of the last two shininesses instead of the
// library's exponential at every bond (with CountColor 0.8 % of the shadowed frame). All
// the same bits (three new tests: directions across tilted out of the picture or off unit
// length, lights changed and remembered between bundles, shininess changing from bundle to
// bundle). Both ways in turn in one process (a measurement-only switch, 500 to 800 pairs of
// frames, the medians of the pairs' ratios new / old, cores 0 and 1 at once, load 6 to 12):
// the reflection from the bundle's products 0.9955 / 0.9974 / 0.9984 / 0.9988 / 0.9950
// without shadows; with the kept lights as well 0.9926 / 0.9901 / 0.9926 / 0.9933 without
// shadows, 0.9930 / 0.9980 with; the parts in shadow against that 0.9940 / 0.9942 / 0.9969
// / 0.9944 with shadows. Main's build (this branch's start, built beside it) and this one
// side by side on the two cores, swapped from run to run (medians of five, load 3 to 8):
// 12.8 / 14.5 / 13.0 / 13.3 ms against 13.1 / 13.1 / 15.9 / 14.4 without shadows, 23.0 /
// 25.2 / 22.6 / 22.9 against 21.5 / 24.7 / 22.7 / 23.2 with (within the swings). The frame
// with shadows against the frame without (QM_BENCH_SHADOW_RATIO=24, both builds at once,
// then swapped): 1.697 / 1.770 against main's 1.738 / 1.757. Looked at and left: the upper
// bounds' colours replaced by a test of the lower ones' distance from the bytes' rounding
// edges (an earlier round measured the upper colours' whole cost within the noise); the
// ends of a group of four or five lines stored by two stores a coordinate from the packed
// rows instead of three (the stores wait in the profile, but only those groups gain).
//
// This round as a whole (the shadow pass drawn from casts taken at the placement, the wide
// sphere without shadows in one function with its rim's single read, the bundle lines'
// elements from the rows' stride, the outline's start before the hidden test, the span
// records' rows checked once and a sphere's rows written in one pass, the bundle
// lighting's per-bond work), against the build of the round's start, 10,000 atoms, one
// core, both builds at the same time on two cores, swapped from run to run, nine
// repetitions each, four pairs of cores at once (load 8 to 9): forty runs, the fastest
// repetitions' ratios this / start 0.729 to 1.166 (median 0.943), the medians' ratios 0.743
// to 1.136 (median 0.943); with shadows sixteen runs, 0.843 to 1.053 (median 0.991) and
// 0.845 to 1.105 (median 0.972). The frame with shadows against the frame without
// (QM_BENCH_SHADOW_RATIO=24, both builds at once, swapped, load 3): 1.741 to 1.802 against
// the start's 1.757 to 1.796, the frame without shadows having gained more. Jmol on a
// third core at the same time as both builds: ten runs, load falling from 9.4 to 1.9,
// this build 12.4 to 15.4 ms against Jmol's 15.8 to 27.3, ratios 0.54 to 0.79 (median
// 0.64; the start's build 0.57 to 0.91, median 0.67); at load 5.3 and below 0.59 to 0.79
// (six runs, median 0.71), the start's build 0.64 to 0.91 (median 0.74); eight more after
// the round, nothing else running (load 8.6 falling to 2.7), this build 10.8 to 13.7 ms
// against Jmol's 14.0 to 21.0, ratios 0.59 to 0.83 (median 0.685), the start's build 0.65
// to 0.96 (median 0.73). All cores, both builds in turn, the medians of four to six rounds'
// fastest of five repetitions (nothing else running): 10,000 atoms 2.31 ms without shadows
// against the start's 2.69, 4.26 with against 4.31; 100,000 atoms 12.43 against 12.96,
// with shadows 21.8 against 21.3. The 103,823-atom block turned in
// the window (View > FPS benchmark, under Xvfb, load 5): draw time 7.95 to 8.47 ms, 105
// to 111 frames a second.
//
// A bond's set-up, outline and hidden test yet again
// (render/bitmapfuncs32b3d_fastcylinders.cpp, _drawn.cpp, zbuffer_u_hidden.cpp): a bond in
// sight asks for its picture rows after its outline is recorded instead of right after the
// hidden test. The outline touches neither the picture nor the depth buffer, and its steps
// now run while the depth rows asked for before the test are still on their way. All the
// same bits (nothing but the time of a hint moved). Both ways in turn in one process (a
// measurement-only switch, 600 pairs of frames, the medians of the pairs' ratios new / old,
// cores 4 and 5 at once, load 7 to 11; the switch doing nothing 0.9956 to 1.0030, five
// runs): 0.9979 / 0.9900 / 0.9953 / 0.9920 / 0.9938 / 0.9954 without shadows, 0.9948 /
// 0.9942 with; 100,000 atoms 0.9919 / 0.9957, 1,000 atoms 0.9966 to 1.0013; the switch
// turned round (the old order on the switched side, 800 pairs) 1.0066 / 1.0049. Sampled
// (AMD EPYC, the machine's processor): TCylinder::Draw's samples sit on its first read of
// the object (552 bytes into it, the figure's hidden switch); PutCountedFast3dCylinder's on
// the loops asking for the rows (a fifth of its samples), the end of the axis' chain (a
// tenth) and the box's bounds. Counted by callgrind (AVX2 forms, set-up and two frames,
// main's build): 21,248 tests in the two frames, 9,648 of them hidden; the test 820
// instructions a bond, the outline 2,670 a bond in sight. The outline's row words and the
// test's row spans share no bounds (the test's rows are the capsule's, widened, the words
// the four shapes' exact spans). The frame with shadows against the frame without
// (QM_BENCH_SHADOW_RATIO=24, both builds at once, then swapped, load 16): 1.773 / 1.745
// against main's 1.802 / 1.802. Jmol on the other core (load 15 to 16): 24.5 and 24.1 ms
// against this build's 14.5 and 14.0 (0.59, 0.58; main's 15.0, 0.62). Tried and not kept
// (in pairs as above, all the same bits): the picture rows asked for between the outline's
// row words and their records 1.0029 / 1.0022, or after the lines' places are listed, right
// before they are lit 1.0032 / 1.0008; only the rows and columns within the larger radius
// and 0.75 of the axis asked for 1.0017 / 1.0010; the depth rows asked for by read
// prefetches 1.0009 / 0.9999; the test's middle row asked for before the box 1.0022 /
// 1.0051; the axis and the outline's start worked out before the depth rows are asked for
// 1.0026 / 0.9991; the capsule test's 1 / dy divided at the head of the bond (ahead of the
// axis' divisions) 1.0008 / 1.0012; the capsule's rows after the middle one tested without
// a branch between them (two masked loads a row, one answer a group) 1.0142 / 1.0193; the
// test's row loop in two copies picked by the bond's answer in the last frame (a table by
// identity), so that each copy's branches are guessed from its own history 1.0010 / 1.0018;
// the outline's row words made before the test for the bonds in sight in the last frame
// (recorded after it) 0.9952 / 0.9954 / 0.9981 / 0.9994, with shadows 1.0002 / 0.9963, of
// which its split into words and records alone 1.0021 / 1.0010: too little for a table and
// a second path.
//
// The shadow pass in two rounds, measured and not kept (render/withshadows.cpp, the pass on
// one core in drawmol_frame.cpp). A first round took the figures nearest the light first
// and kept a bit per map cell (the cover) of the cells that the figures already seen surely
// write: a disc marked the cells it writes and was left out when they were all marked
// already, a band was left out when the box of every cell it can write lay under the cover;
// the second round drew the rest in the usual order with the usual writers, so every cell
// was still written last by the same figure (the frame hashes passed, the large ones too,
// and the pass in bands gave the same map). Counted (10,000 atoms, a frame): 4,320 of the
// 10,648 discs and 5,099 of the 10,626 bands left out, 133,900 spans instead of 236,500.
// Both ways in turn in one process (the pass alone and the frame with shadows, 20 or 30
// blocks, core 13, load 8 to 17, the medians of the blocks' ratios): the discs by the
// writer's own columns (one square root per two rows), the pass 1.065 of its time; by
// tables of spans about the disc's centre cell (the radius rounded down for the marks, up
// for the test), 1.077 to 1.091; the discs only marked, never left out, 1.14 to 1.16; each
// row by one load and one store of the 64 bits from its span's first byte, its test and its
// mark in one loop without branches, 0.964 to 0.995 (four runs), the frame 0.992 to 1.013;
// the cover's rows of the disc three ahead asked for besides, 0.99 to 1.09. Sampled (the
// pass alone, both ways): the discs' drawing 15,600 -> 9,200 samples and the bands' 22,500
// -> 11,900, but the cover's discs 9,400, the bands' test 2,800 and the round's loop 1,000:
// a disc costs the cover about 0.6 of its drawing (the same rows, one by one; with every
// disc's rows in the same eight rows of the cover, measurement only, no faster), so the
// round saves about what it costs, and it was not built for the bands of the pass on the
// worker threads. Also measured: the frame's shadow cells asked for ahead are still worth
// it with the casts (switched off in turn in one process, 30 blocks, load 13 to 17: without
// PrefetchShadowDisc the frame with shadows 1.054 and 1.114 of its time, without
// PrefetchShadowBand 1.072 and 1.061).
//
// The fast cylinder's lines without shadows once more (render/bitmapfuncs32b3d_linebundle.cpp):
// on an even target in the AVX-512 forms the pieces of one colour (MaskedOneColourPiece)
// take their depth tests into masks through which the depth and the pixel are stored
// (masked scalar stores: an element whose test fails is left as it was), their steps
// (MaskedOneColourSteps) and end points (MaskedPutEnd) alike, so that no branch waits on an
// answer that along a piece changes where the piece goes behind an atom; the steps' only
// branch is the loop's end. All the same bits (a new test draws bundles over scattered
// depths and colours, ties included, in every form against the plain one; it fails when
// either masked test is made to take ties the other way). Both ways in turn in one process
// (a measurement-only switch, frames in pairs, 400 or 500 pairs, the medians of the pairs'
// ratios new / old, cores 2 and 3 at once, load 9 to 12): the steps 0.985 / 0.986 / 0.984 /
// 0.984, the end points on top of them 0.987 / 0.990 / 0.997 / 0.990; both against main's
// walk 0.963 / 0.968 / 0.969 / 0.972. Sampled (one core): OneColourPiece's 8.5 % of the
// frame -> MaskedOneColourPiece's 6.5 %. Main's build and this one in turn on core 3, medians
// of five (load 10 to 11): six pairs 0.84 to 1.19, median 0.93; side by side on cores 2
// and 3, swapped from run to run (load 11 to 13): eight runs 0.893 to 1.006, median 0.962
// (with shadows four runs 0.87 to 1.12, within the swings). The frame with shadows
// against the frame without (QM_BENCH_SHADOW_RATIO=24, both builds at once, then swapped):
// 1.826 / 1.807 against main's 1.785 / 1.757 (only the frame without shadows changed). Jmol
// on the other core in the same minutes: 17.7 / 22.6 ms against this build's 14.2 / 13.4
// (0.80 / 0.59). Tried and not kept (in turn in one process as above, all the same bits):
// the silhouettes' and the transitions' steps stored through masks as well, the
// silhouette's blend then made at every step (1.027 / 1.026); the transitions alone so
// (1.001 / 1.002); the silhouettes' steps in two rounds, every depth test into a word of
// bits first and the blends stored through the bits only where any passed (1.002 / 0.999);
// the silhouettes' pieces in a function of their own (1.014 / 1.011); the pieces of one
// colour inline in an AVX-512 copy of the bundle's loop (1.001 / 1.003); pieces of up to
// sixteen steps always walked for sixteen, the steps past the last masked off (their loads
// too), so that no loop end is guessed (1.034 / 1.028), in rounds of eight (1.011 / 1.012),
// of four (0.999 / 0.996) or of two (0.997 / 0.998); the transitions' second ends stored
// through masks in an AVX-512 copy of the bundle's loop (0.996 / 0.998 / 0.997 / 1.000); one
// address for both elements where the picture's and the depth buffer's strides are equal
// (0.998 / 1.000); the end points' depths stored plainly, chosen by the mask, so that a
// later load of the same element need not wait on a masked store (0.999 / 0.998).
//
// The wide sphere with shadows once more (render/bitmapfuncs32b3d_stampedwide.cpp): its
// rows take their depth and picture pointers from RowPointers, as without shadows (the
// rows' tables had left the row's index and the rows' pointer in memory); a group without
// covered pixels (a sphere's top and bottom rows, one in eight of those past their first
// depth test) only lists its rim pixels; a group whose covered pixels all lie in its
// lower eight lanes takes the shadow test of those lanes only. Both branches follow the
// plan's bits, known at once, not the stored depths. All the same bits (a new test:
// shadowed spheres with rows of rim pixels only over near and far patches, every form
// against the plain one). Each in turn in one process against the code before it (a
// measurement-only switch, cores 10 and 11 at once, load 8 to 14, the medians of the
// blocks' ratios new / old): the pointers 0.996 / 0.997 / 0.990 / 1.002 (the frame with
// shadows, 60 to 80 blocks), 0.988 / 1.000 / 1.002 / 0.990 (its spheres alone, 100 to 150);
// the rim-only groups 1.002 / 0.991 / 0.998 and 0.994 / 0.992 / 1.000; the lower lanes
// 0.994 / 1.007 / 1.004 / 0.993 / 1.014 and 0.989 / 0.994 / 0.983 / 0.987 / 0.987. The
// frame with shadows against the frame without (QM_BENCH_SHADOW_RATIO=24 and 40, main's
// build and this one at once on cores 10 and 11, swapped, load 10 to 12): 1.770 / 1.758
// / 1.772 / 1.752 / 1.765 / 1.743 against main's 1.789 / 1.765 / 1.798 / 1.809 / 1.765 /
// 1.821 (with the first two changes 1.732 / 1.740 / 1.731 / 1.715 against 1.784 / 1.781
// / 1.761 / 1.825, load 8 to 15); the frame with shadows side by side, medians of five,
// six runs: 0.96 to 1.06, median 0.967. So the goal of 1.5 is not met. Sampled (one core,
// load 8 to 10): DrawRows<true> has 21.6 % of its samples on the first depth row's load
// (1.4 ms a frame, against 0.64 ms, 12.6 %, in the frame without shadows), 13 % on the
// shadow map's first gather; StampWide<true> 35 % on its rows' requests, which wait for the
// processor's free misses. Counted: 68,000 drawn groups a frame, 6.3 drawn pixels a group,
// the upper half without one in 45 % of them; the lit and the in-shadow cells the same
// (faces turned from the main light) for 16.6 % of the drawn pixels, all of a group's in
// 9.4 % of the groups. Timed alone (a loop of gathers from the first-level cache): two
// gathers of eight 13.4 cycles, one of sixteen 16.5. Tried and not kept (in turn as above,
// all the same bits unless said; the frame with shadows / its spheres alone): the group's
// shadow test left out where its drawn pixels' lit and in-shadow cells are the same,
// 1.003 (the frame), and per half 0.998 / 1.010 / 0.996; the drawn lanes compressed into
// one test of eight where at most eight are drawn (permutes for the offsets, an expand for
// the answer) 1.008 / 1.001; the rim in two rounds (colours, factors and the pixels below
// gathered for every listed pixel, then the mixes scattered) 1.000 / 1.005; both colours
// of a rim pixel mixed before its shadow test and the mixes picked after it 1.003 / 1.003;
// the profile gathered from its table instead of worked out 1.008 / 1.027; the direct
// points' row values broadcast in each drawn group instead of once a row 1.005 / 0.993;
// with the lower lanes' test, the upper half's profile root left out there too 1.006 /
// 0.993 and 1.000 / 1.000;
// each row's own nearest depth (the centre's less the row's depth radius, rounded up to a
// float) for its first test 1.003 / 0.999; the rows asked for eight rows ahead within the
// plan instead of all before it 1.009 / 1.028, without asking twice for one line 1.005 /
// 1.004; a sphere's first depth row asked for with its shadow disc two figures ahead
// 0.988 / 1.004 / 1.014, its first two rows 1.009. Measured only: every line of the
// picture and the depth buffer read after the shadow pass (to see whether that pass had
// pushed them out of the cache) costs the frame without shadows 1.030 / 1.027 and the one
// with 1.009 / 1.015: the rows' longer waits with shadows are not that.
//
// The depth record left to the picture's (render/bitmapfuncs32b3d_drawn.cpp,
// recordsinstep.h, spanerase.cpp). While the two records are in step, the recorder's rows
// (WriteRowRuns, AddRowMasks' rows) go into the picture's record alone: each depth span is
// the same pixels in the depth buffer, found from the picture span's address by the
// geometry in step (WriteDeferredDepthSpans) when a reader asks for the depth record
// (CompleteDepthRecord: the tests, the erases out of step, the bands' merge, a record
// emptied on its own) or the records go out of step. The erase in step reads only the
// picture's record, so at 10,000 atoms the depth record's 2.2 MB a frame are never stored.
// All the same bits (new tests: every depth span, completed after a frame with and without
// shadows, and after rows recorded in step and then a span alone, is the picture span's
// pixels found from the row tables). Both ways in turn in one process (a measurement-only
// switch, 30 blocks, cores 6 and 7 at once, load 7): 0.930 / 0.940 without shadows, 0.968 /
// 0.988 with; again at load 11 to 12, 0.953 / 0.959 / 0.968 / 0.958 / 0.957 / 0.958 without
// shadows, 0.989 / 0.986 with; 1,000 atoms (out of step within the frame, the depth spans
// written then) 0.996 / 0.994 / 0.997; 100,000 atoms 0.977. Main's build and this one side
// by side on cores 6 and 7, swapped from run to run, medians of five (load 8 to 10): ten
// runs without shadows 0.85 to 1.05 (median 0.936), eight with shadows 0.89 to 1.03 (median
// 0.971). The frame with shadows against the frame without (QM_BENCH_SHADOW_RATIO=24, both
// builds at once, load 9): 1.773 / 1.776 against main's 1.814 / 1.792 (within the swings).
// Jmol on the other core (load 9 to 10): 30.5 / 28.2 / 31.6 ms against this build's 15.0 /
// 16.1 / 14.1. Sampled: WriteRowRuns 3.45 -> 2.6 %, AddRowMasks 2.3 -> 1.9 %. Tried and not
// kept (both ways in turn in one process, cores 6 and 7): the picture's spans written by
// one 16-byte store each instead of two of 8 bytes (1.014 / 0.999 / 1.010 / 1.007), or by
// 16-byte stores that bypass the cache (without shadows 0.997 / 0.978 / 1.001 / 1.002 /
// 1.004 / 1.013 / 0.996 / 1.003, with 0.973 / 0.992: the erase then reads the record from
// memory); measured only (wrong records), the picture's spans as 8-byte offsets into an
// array of their own instead of the record (1.025 / 1.029 / 1.000 / 1.026); and, all the
// same bits, neither record written in step, each span kept as two 32-bit offsets from the
// geometry's pixel (x0, 0) and both records written from those when read (the erase in step
// marking its union from the offsets): side by side ten runs 0.91 to 1.09 (median 0.996),
// sampled at once on cores 6 and 7 the erase's marking 2.2 -> 3.4 % of the frame (one span
// at a time instead of MarkInLanes' four) and the recorder's writers no fewer (6.8 ->
// 6.9 %).
//
// The fast cylinder's lighting and lay-out (render/bitmapfuncs32b3d_bundlelights512.cpp,
// _layout8.h): each channel's byte (ChannelByte8) is converted with the conversion's own
// rounding to the nearest even integer (embedded rounding) instead of adding and taking
// away 1.5 x 2^52 and truncating: for values 0 to 255 the same integer, two steps fewer on
// the chain from the light to the colours. All the same bits (a new test draws bundles
// whose pieces meet on pixels' edges and band rows, whole and in a band, with and without
// shadows). Both ways in turn in one process (a measurement-only switch, 300 to 400 pairs
// of frames, the medians of the pairs' ratios new / old, cores 8 and 9 at once, load 8 to
// 10): 0.9963 / 0.9987 / 0.9967 / 0.9958 without shadows, 0.9999 / 0.9995 / 0.9994 / 1.0021
// with. Main's build and this one side by side on the two cores, swapped from run to run
// (medians of five, load 11 to 15): 15.6 / 15.2 / 16.3 / 14.9 / 15.3 / 15.5 ms against 15.6 /
// 15.8 / 16.7 / 14.8 / 14.8 / 15.9 without shadows, 27.1 / 28.0 / 25.9 / 27.2 / 25.3 / 26.0
// against 26.1 / 28.1 / 26.0 / 25.5 / 28.5 / 26.3 with (within the swings). The frame with
// shadows against the frame without (QM_BENCH_SHADOW_RATIO=24, both builds at once, then
// swapped): 1.714 / 1.748 against main's 1.759 / 1.743. Tried and not kept (in turn in one
// process as above): the group's lay-out before its lighting, from the ends in registers
// (the colours then last; 1.003 to 1.010 without shadows, 1.003 to 1.007 with: the drawing
// waits for the colours sooner than for the lay-out); each end's part of the lay-out
// (finiteness, rounding, window test, offset) made once for the two pieces that meet there
// (1.000 / 0.998 without, 0.999 / 0.999 with: the ends' parts handed to the rows' calls
// through memory cost about what the rows saved, 650 against 680 instructions a group); the
// lit colours returned in registers and handed to the pieces without the stack, both
// bounds compared by masks (0.999 / 0.997 / 1.000 without, 0.996 / 1.002 / 0.999 with); the
// lay-out's roundings by the conversion's rounding and by roundscale (0.997 / 1.002
// without, 1.005 / 1.002 with); the specular bounds' margins taken in their table instead
// of by a product after the scaling (1.001 / 1.005 without, 0.997 / 0.999 with); the
// lighting's loop made once for the pieces and once for the lines' list (6.9 kB of code
// for the bundles drawn in lanes instead of 8.9; 0.998 / 0.998 / 1.000 / 1.000 without,
// 0.998 / 1.002 / 1.001 / 1.000 with). Sampled
// (one core, without shadows): the lay-out's row is 226 instructions, 4 of them divisions;
// LightLinesInLanes512 is 11 kB of code, of which about 6 kB run for a bundle; its samples
// lie on the square roots' results and on the ends' stores to the pieces.
//
// The wide sphere without shadows again (render/bitmapfuncs32b3d_stampedwide.cpp): its
// depth rows asked for up to the last column their loads cover (PrefetchWideRows). A row's
// depths are read sixteen at a time from its first pixel by masked loads, and on this
// processor such a load waits for every cache line its sixteen lanes cover, the lanes left
// out too; the rows had been asked for over the sphere's box only, so a row whose sixteen
// lanes reached beyond it waited for memory at its first depth test (sampled: that load
// 12.2 -> 6.9 % of the sphere's samples, the second group's 3.7 % -> none). In a box of at
// most sixteen columns every row's loads end by FloorOfInt(vx) + 16, wider rows' within
// fifteen columns of the box. Its rows are asked for as lines to be written (the function
// compiled with PREFETCHW: without it GCC gives PrefetchForWrite's hint as a plain read
// request, as everywhere else in the library). And the span recorder is handed only the
// rows from the first painted one to the last (RecordRows, shared by both forms), nothing
// for a sphere that painted nothing. All the same bits (new tests: spheres over striped
// depths without shadows, spheres at the window's last columns and rows). Each step both
// ways in turn in one process (a measurement-only switch, main's file of the wide sphere
// or the step before compiled beside this one, pairs of frames, the medians of the pairs'
// ratios new / old, 10,000 atoms, one core, cores 0 and 1 at once, load 9 to 18; against
// the same file on both sides 0.989 to 1.003): the depth rows' reach 0.953 to 0.970 of the
// frame, 0.980 to 0.985 of the spheres-only frame; its tighter end in narrow boxes 0.992 to
// 1.000 (swapped, old / new, 0.996 to 1.005); the write requests 0.986 to 0.991 and 0.993
// to 0.996 (swapped 0.996 to 1.022, median about 1.008); the recorder's rows 0.994 to 0.998
// of the frame (swapped 0.994 to 1.004: about 0.3 %). All against main's file: the frame
// 0.953 to 0.975 (swapped, main / this, 1.044 to 1.066, median 1.052), the spheres alone
// 0.984 to 0.987 (swapped 1.023 to 1.027), with shadows 0.993 to 1.000. Main's build and
// this one side by side on cores 0 and 1, swapped from run to run, medians of five (load
// 11.7 to 12.2): eight runs, 14.8 to 17.0 ms against 15.6 to 17.2, ratios 0.89 to 1.02
// (median 0.97). The frame with shadows against the frame without (QM_BENCH_SHADOW_RATIO=24,
// both builds at once, then swapped): 1.819 / 1.806 against main's 1.806 / 1.791 (only the
// frame without shadows changed). Jmol on the other core at the same time (load 10.6 to
// 11.3): 33.7 and 28.0 ms against this build's 15.6 and 16.7 (0.46 and 0.60). Tried and not
// kept (in turn in one process as above): the picture rows asked for up to fifteen columns
// beyond the box as well (about 1 % slower than the depth rows alone: the masked stores
// showed no such wait), or up to the depth rows' end (0.997 to 1.009); the depth rows up to 31 columns beyond the box (1.003 to 1.011);
// each row's own lines only, its first and last pixel worked out eight rows at a time before
// they are asked for (1.045 to 1.063 of the frame, 1.019 to 1.027 of the spheres alone); all
// depth rows asked for before the picture rows (swapped 0.99 to 1.00: no gain); again every
// row's first depth test before any row is drawn, the rows left early found without a
// branch each (the frame 0.989 to 1.005, the spheres alone 1.00 to 1.01) and the rim's mixed
// pixels written by single stores instead of a scatter (1.007 to 1.015; swapped 0.984 to
// 0.996); the pixels below the rim read by single loads instead of a gather (1.000 to
// 1.005). Worth trying elsewhere: the shadowed sphere's rows asked for the same way
// (StampWide<true> calling PrefetchWideRows, measured only: the frame with shadows 0.961 /
// 0.965, swapped 1.077, the spheres-only frame with shadows 0.972 / 0.987, swapped 1.020 /
// 1.032); the other masked loads that read beyond the lines their figure asks for (the
// bonds' depth tests and lines), PREFETCHW for the library's other PrefetchForWrite
// calls, and the picture and depth buffer on 2 MB pages again now that their rows' lines
// are asked for in full (GLIBC_TUNABLES=glibc.malloc.hugetlb=1, no code, this build with
// and without at once on cores 0 and 1, swapped, medians of five, load 8.5 to 11: ten runs
// 0.90 to 1.06, median 0.96).
//
// The projection, the shadow placement and the shadow order again (render/drawmol_frame.cpp,
// objects3dclasses_u_spherelanes.cpp, _spheres.cpp, _cylinders.cpp). The shadow order's
// keys are sorted on their places in the range between the least and the greatest key
// (each key's distance from the least one scaled to 22 bits and truncated, which never
// falls as the key rises, with its position in the low half of an 8-byte code): two radix
// passes of 11 bits over the codes instead of three over the keys and their codes, the
// keys gathered in that order and runs of equal codes sorted by the whole order (keys whose
// range is not a positive finite number keep the sort on the high bits). On one thread the
// last placement reads what the projection kept of each figure (a sphere's camera-space
// centre and radius, a projected cylinder's ends and radius, whether it casts a shadow: a
// cache line each, in scene order) instead of the scattered objects, and asks for the
// lines it writes eight figures ahead. Runs of eight spheres are projected at once in
// AVX-512 lanes (RecountSpheres8, as the cylinders are: the same operations in the same
// order, the depth range widened once a group), with the objects of the group after next
// asked for ahead (a group skips its figures' own prefetches). All the same bits (new tests: the range sort against std::sort over wide,
// narrow, denormal and nearly overflowing ranges with clusters and ties; every figure's
// places and the shadow order after a frame against the figure's own placement; spheres of
// every kind projected both ways in several windows and depth ranges). Both ways in turn in
// one process (measurement-only switches, frames in pairs, 500 to 600 pairs, cores 14 and 15
// at once, load 7 to 15, the medians of the pairs' ratios new / old): the sort, the shadow
// pass alone (40 blocks) 0.942 / 0.949, frames with shadows 0.991 / 0.994; the kept values,
// frames with shadows 0.9975 / 0.9988 / 0.9982 / 0.9950 / 0.9986 / 0.9952 (the written
// lines not asked for ahead 1.004 / 1.006, asked for sixteen figures ahead 1.000 / 0.999);
// the spheres' lanes, hidden frames 0.786 / 0.795 (0.58 -> 0.45 ms), frames without shadows
// 0.994 / 0.993, with shadows 0.995 / 0.995, 100,000 atoms without shadows 0.992 / 0.9925.
// Sampled (frames with shadows): the sort 1.39 -> 0.79 % of the frame, the spheres' and
// cylinders' placements with their round 2.46 -> 1.91 %, the projection's loop 0.56 ->
// 0.90 % (it now writes the kept values). Side by side with main's build (built beside it)
// on the two cores, swapped from run to run, medians of five (load 8.3 to 9.3): eight runs
// without shadows, the runs' ratios 0.87 to 1.20 (median 1.035), six with shadows 0.93 to
// 1.23 (median 1.014); both builds in turn on each core, six pairs a core (load 7 to 9):
// without shadows medians 15.2 against 16.4 ms (within this machine's swings). The frame
// with shadows against the frame without (QM_BENCH_SHADOW_RATIO=24, both builds at once,
// swapped, load 6 to 9): 1.822 / 1.764 / 1.781 / 1.783 against main's 1.763 / 1.783 /
// 1.795 / 1.784 (the frame without shadows gained about as much). Tried and not kept (in
// turn in one process, as above): the spheres placed from their objects and only the
// cylinders from kept values 0.999 / 1.004; the spheres' two shadow placements in lanes
// as well (PlaceSpheres8, the first in the projection's groups, the last from the kept
// values; the same bits) 1.005 / 1.001, the first alone 1.002 / 1.000; the projection
// asking for all of a cylinder's lines but its two surfaces (which only its drawing reads)
// 0.994 / 0.996 / 0.999 / 0.998 at 10,000 atoms, 1.003 / 1.014 at 100,000 (its drawing
// then waits for them); a sphere group asking for the six lines of a sphere in each object
// of the group after next instead of a cylinder's ten (the objects lie one after another,
// so the extra lines are the next objects'), whole frames 1.002 / 1.006, hidden frames
// 0.988 / 0.997.
//
// The shadowed pieces of one colour stored through masks (render/bitmapfuncs32b3d_linebundle.cpp,
// MaskedOneColourShadowedPiece, used by DrawLinesShadowed<true> on an even target with a map
// in the AVX-512 forms): each step's depth test a mask through which its depth and pixel are
// stored, as the pieces without shadows have it, and each step's shadow answer worked out
// whether the step draws or not (the shadow point moved by its step at every step: the same
// sums modulo 2^64), its colour picked by a conditional move; where the piece's first and
// last cells lie on the map and its sums do not overflow between them (StepsOnShadowMap)
// every cell between lies on the map too, and the steps take no bounds test. Frames with
// shadows in pairs both ways in turn in one process (200 pairs, 10,000 atoms, one core,
// cores 2 and 3 at once, load 5 to 7): 0.991 / 0.995 / 0.995 / 0.991 / 0.993 / 0.997 of
// the frame with shadows, median 0.993. Against the build before, side by side on cores
// 2 and 3, then swapped (QM_BENCH_SHADOW_RATIO=30, three runs each, load 8): with shadows
// 26.69 / 27.37 / 26.86 ms against 27.33 / 28.04 / 27.67, then 27.25 / 27.48 / 26.55
// against 27.09 / 26.75 / 27.62; the frame with shadows against the frame without 1.821 /
// 1.818 / 1.809 and 1.801 / 1.795 / 1.808 against 1.826 / 1.808 / 1.788 and 1.788 / 1.781
// / 1.786 (the gain lies within the machine's swings there). Tried and not kept (the same bits): the same with
// the bounds tested at every step (the cells beyond the map read as cell 0, 0, their answer
// dropped) and the step's elements from offsets added to the buffers' first elements
// (1.000 / 1.001 / 0.997 / 0.999 / 0.992 / 1.000 / 1.005); with StepsOnShadowMap but the
// elements still from offsets (1.000 / 1.003 / 0.998 / 0.995 / 0.999 / 0.996: GCC kept the
// colours and the map's first row on the stack, the pointers moved along free two
// registers); the depth tests of up to 64 steps first into a word of bits
// (depths stored through the masks), then the shadow tests and pixels of the drawn steps
// only, by the word's set bits (1.001 / 1.006 / 1.006 / 1.001 / 0.998 / 1.003); the colour
// picked by a blend through a mask from the shadow answer instead of the conditional move
// (0.990 / 0.996 / 0.999 / 0.994 / 0.991 / 1.005, no different).
//
// The bond's rows asked for as the wide sphere's are
// (render/bitmapfuncs32b3d_fastcylinders.cpp), measured and not kept. The line walk reads
// and writes one element a step (no load of sixteen), and its lines lie inside the bond's
// box, so only the hidden test (CapsuleRowsHidden16) reads beyond the lines
// PutCountedFast3dCylinder asks for: a row's last masked load of sixteen reaches up to
// fifteen columns beyond the row's last column, and the test's columns reach a pixel or two
// beyond the box. Sampled (one core, without shadows, both at once on cores 4 and 5): the
// depth rows asked for from two columns left of the box to fifteen beyond its right edge
// took the hidden test from 6.2 to 5.0 % of the frame's samples (its two loads' waits from
// 37 to 19 % of the function's), the set-up's request loop adding 0.4. Both ways in turn in
// one process (a measurement-only switch, pairs of settled frames, medians of the pairs'
// ratios new / old, 10,000 atoms, one core, cores 4 and 5, load 6 to 11; the same side on
// both halves 0.996 to 1.009): without shadows 0.994 to 1.006 over 40 to 120 pairs
// (swapped, 40 pairs, 0.992 to 1.011), then 150 pairs 1.001 to 1.0075 (swapped, old / new,
// 0.995 to 0.998: no gain), with shadows 0.998 to 1.006 (swapped 0.996 to 0.999). Nor did
// the rows asked for from the middle row on, in the test's order (1.001 to 1.010 against
// the wider request alone). PREFETCHW for the bond's requests (the requests in AVX-512
// functions compiled with prfchw, called where the AVX-512 forms are on): the depth rows'
// wider request as write requests and the picture rows' too 1.006 to 1.021 without shadows,
// 0.992 to 1.003 with; the depth rows as before, both by write requests 1.003 to 1.011 and
// 0.981 to 1.007; the wider depth rows alone by write requests 0.998 to 1.005 (swapped, old
// / new, 1.003 to 1.007), then 150 pairs 0.999 to 1.007 (swapped 0.997 to 1.003: no gain);
// the picture rows alone 0.999 to 1.003. The library's other PrefetchForWrite calls are in
// the plain forms (PutSphereMap's rows), in StampLanes (the sphere in lanes) and in the
// span erase (not tried). New test: bonds at the window's last columns and rows over
// scattered depths, every form against the plain one.
//
// The frame's big buffers on 2 MB pages (render/hugepagealloc.h): the picture, the depth and
// identity buffers and the span records (with the bands' own records) are THugeVectors,
// whose blocks of a megabyte or more are mapped on a huge-page boundary and marked with
// madvise(MADV_HUGEPAGE) (this machine's huge pages are given only where marked); a kernel
// that refuses leaves them on ordinary pages, the same bits either way. At 10,000 atoms 20 MB
// of the frame's memory lies on huge pages (AnonHugePages). QM_BENCH_NO_HUGE=1 keeps
// ordinary pages. Both ways in turn on one core (16 pairs of 0.25 s runs a batch, cores 0
// and 1, load 4.4 to 7.8, the medians of the pairs' ratios): without shadows 0.978 / 0.987,
// with shadows 0.959 / 0.990 (medians 13.0 / 11.9 ms against 13.0 / 11.9, 20.4 / 21.0
// against 21.9 / 21.1). Before, glibc's tunable (GLIBC_TUNABLES=glibc.malloc.hugetlb=1,
// which marks every big malloc block and the heap's top: 32 MB) against none, main's build,
// in turn, 20 pairs a batch (load 8 to 13.6): without shadows 0.973 / 0.989, with 1.030 /
// 0.982; at 100,000 atoms 1.001 without, 0.938 with (8 and 6 pairs, within the swings). The
// program's way against the tunable's (16 pairs): 1.013 without shadows, 1.025 with (the
// tunable also puts the figures and the shadow map on huge pages).
//
// This round as a whole (the wide sphere's depth rows asked for up to the last column
// their loads of sixteen cover, with and without shadows, and as lines to be written; the
// unshadowed and shadowed pieces of one colour stored through their depth tests' masks; the
// depth record left to the picture's while the records are in step; the spheres projected
// in lanes, the shadow order sorted on the keys' places in their range and the last
// placement from the values the projection kept; the frame's big buffers on 2 MB pages;
// smaller steps in the shadowed sphere's rows, the bond's picture rows and the lighting's
// bytes), against the build of the round's start, 10,000 atoms, one core, both builds at
// the same time on two cores, swapped from run to run, nine repetitions each, four or five
// pairs of cores at once: before the last two merges thirty runs (load 10) the fastest
// repetitions' ratios this / start 0.739 to 1.100 (median 0.876), the medians' 0.750 to
// 1.006 (median 0.871); with shadows twenty runs 0.699 to 1.040 (median 0.898) and 0.706 to
// 1.053 (median 0.858); the whole round, nothing else running (load 4.5), twenty-four runs
// 0.673 to 1.158 (median 0.886) and 0.763 to 1.191 (median 0.902), the fastest repetitions
// 12.07 ms against 13.85 (medians). The frame with shadows against the frame without
// (QM_BENCH_SHADOW_RATIO=24, both builds at once on three pairs of cores, load 3.5): 1.747
// to 1.813 (median 1.764) against the start's 1.743 to 1.801 (median 1.768): both frames
// gained alike. Jmol on a third core at the same time as both builds (fourteen runs, load
// 7.7 falling to 2.0; Jmol 16.2 to 29.6 ms, its slow spell): this build 11.4 to 17.2 ms,
// ratios 0.44 to 0.92 (median 0.59); the start's build 0.44 to 0.96 (median 0.58): in these
// runs, with three programs at once, the pairing could not tell the two builds apart. All
// cores, both builds in turn, the median of four rounds' fastest of five repetitions (load
// 3 rising to 11): 10,000 atoms 2.42 ms without shadows against the start's 2.59, 4.08 with
// against 4.40; 100,000 atoms 13.6 against 13.6, with shadows 22.5 against 22.4.
//
// The shadowed line pieces again (render/bitmapfuncs32b3d_linebundle.cpp): the transitions
// and silhouettes of DrawLinesShadowed<true> walked by their even forms (EvenSteps, the end
// points found without the rows' tables), as the unshadowed ones are; the end points'
// shadow test inline (EndInShadow: PointInShadow of ShadPos, the same operations) also in
// MaskedOneColourShadowedPiece, where GCC had left ShadPos, PointInShadow and the rows'
// Ptr as calls (it does not inline the header's functions on doubles into code compiled for
// AVX-512); the end points' depth offsets laid out with shadows too (LayOut8, the AVX2
// lay-out) and read by the shadowed even pieces as PutEnd reads them. All the same bits (a
// new test draws shadowed bundles over depth rows of every layout). Frames with shadows in
// pairs, both ways in turn in one process (10,000 atoms, one core, cores 12 and 13 at once,
// load 5 to 9): the even forms and the inline test 0.988 / 0.990 (200 pairs), the offsets
// then 0.993 / 0.999 / 0.995 / 0.997 (300 pairs, the lay-out switched too). Sampled side by
// side with main's build: the shadowed line drawing 17.5 -> 16.6 % of the frame with
// shadows (PointInShadow's 1.1 % gone). The frame with shadows against the frame without
// (QM_BENCH_SHADOW_RATIO=24, both builds at once on cores 12 and 13, swapped, four runs,
// load 9): 1.717 to 1.779 against main's 1.728 to 1.803, within the runs' swings. What the
// lines' shadow work still costs (measurement only, wrong pictures, 200 pairs): the end
// points' tests 1.009 / 1.011 of the frame, the steps' 1.013 / 1.014, both 1.024 / 1.025
// (4 % last round); the rest of the shadowed lines' extra time over the unshadowed ones is
// not their shadow tests. Counted a frame: 42,836 pieces of one colour walk (354,500
// steps), 21,418 transitions (39,300), 34,776 silhouette pieces (208,300); 89 % of the
// pieces of one colour have one shadow answer at all their steps, but the extremes of the
// map's 8 x 8 blocks (over each piece's 2 x 2 blocks) prove it for 34 % of them (32 % of
// the steps), all in shadow, none lit (a lit point's cell is its own surface, and the
// block's least cell lies nearer the light), 38 % of the silhouettes': at most a third of
// the steps' 1.3 %, so no such map was made. Tried and not kept: the masked steps on the map
// with x and y in one word (both below 2^26 there), the pixel's offset from the depth's
// product (the picture's rows run the other way) and the colour by a mask of the answer
// (GCC had made a branch of the choice) 1.008 / 0.999; StepsOnShadowMap inline in the
// masked piece 1.000 / 1.000; the next line's end points' depths asked for before a line
// is drawn 1.005 / 1.005; the transition's and the last piece's first ends left out where
// no drawn step of the piece before meets their element (the end before then left it as
// that end would) 1.008 / 0.998 / 1.006 / 1.004, though leaving the transitions' first ends
// out altogether (wrong pictures) gave 0.997 / 0.995: the test costs what it saves.
//
// The wide sphere with shadows taken apart (render/bitmapfuncs32b3d_stampedwide.cpp):
// nothing kept. Measurement-only switches, frames with shadows in pairs with the unchanged
// code in one process (40 to 80 pairs, 10,000 atoms, one core, cores 10 and 11 at once,
// load 5 to 16, the medians of the pairs' ratios new / old; the switch doing nothing 0.991
// to 1.005): the shadowed sphere drawn by the unshadowed code (wrong pictures) 0.866 to
// 0.887 of the frame (2.2 to 2.4 ms of 17.5 to 19 ms); the rows' shadow test and in-shadow
// picks left out 0.922 to 0.935 (about 1.2 ms), the in-shadow picks alone 0.994 to 1.006;
// the rim without its shadow work 0.979 to 0.993; both 0.910 to 0.915; DrawRows<false> in
// place of DrawRows<true> 0.916 / 0.925, with the unshadowed rim as well 0.886 / 0.892 (so
// the shadowed rows' shape without their test costs about 2 %, and the plan's shadow values,
// PlanMargins, the set-up and the calls about 2 %); PlanRows<true> run twice 1.027 / 1.032,
// PlanRows<false> added once 1.021 / 1.026 (the plan's shadow values about 0.1 ms);
// PlanMargins left out 1.000. Sampled (one core, main's build, 27.8 ms a frame with
// shadows, load 15 to 20): DrawRows<true> 15.9 % of the frame, half of it in its shadow
// block; the first shadow-map gather's result holds 14 % of the function's samples, the
// first depth row's load 7 %; MixRimShadowed's lie after its first map gathers (12.7 %) and
// the shadow map's (8.4 %). So in the same frame the shadowed sphere costs about 2.3 ms more
// than the unshadowed one would; the rest of the 3.5 ms that the profiles show is the
// unshadowed work slowed by the frame's shadow traffic. Tried and not kept (in pairs as
// above, all the same bits): the shadowed sphere flattened into one function again (1.009 /
// 1.029 / 0.996 / 1.019), or only its small passes inline (the rows' requests by PREFETCHW,
// RowPointers, PlanMargins) in a function compiled for the wide set, without the call of
// PrepareRadBuffer, whose table nothing of this form reads (0.999 to 1.009); each row's
// direct-point values read where the test uses them instead of broadcast once a row (1.001
// / 1.002); the rim-only groups' own branch taken out (1.004 / 1.0075: it stays); each
// row's first and last shadow cells asked for after the plan (1.006 / 1.016 / 1.024 /
// 1.023); a second request for the shadow cells into the
// second-level cache six figures ahead (the spheres' discs 1.002 / 1.019, with the
// cylinders' boxes 1.006 / 0.995), twelve or twenty-four ahead (1.014, 1.003); a sphere's
// shadow cells two figures on asked for inside StampWide after its rows' requests instead
// of before the figure (0.999 to 1.022). Measured only: the shadow pass before the
// picture's erase, so that the lines the figures write are fresh in the caches (0.988 to
// 1.000: the rows' waits are not lines pushed out by the pass); the shadow cells not asked
// for ahead, the spheres' discs 1.094 / 1.102, the cylinders' bands 1.050 / 1.070; every
// row's map cells from one row of the map that stays in the cache 1.002 / 1.003, the rim's
// 0.993 / 0.995 (the rim's map cells cost about 0.1 ms of misses). Not tried, estimated
// from these: the rim's lit and in-shadow cells from one table of pairs (at most one gather
// of the rim's four, under 0.1 ms); the plan's shadow values only for rows past their first
// depth test (under its 0.1 ms).
//
// The fast cylinder's lines without shadows again (render/bitmapfuncs32b3d_linebundle.cpp,
// _mixes512.h): on an even target in the AVX-512 forms every piece now stores through its depth
// tests' masks (DrawLinesMasked): besides the pieces of one colour, the transitions (their
// second ends by MaskedPutEnd) and the silhouettes' pieces (MaskedPieceSteps), their colours
// worked out at every step, drawn or not. Where the same masks were tried before (1.027, 1.001
// above) the silhouette's blend cost more than the branches it saved; now the blend is made in
// floats (BlendFixed: b2 + f/65536 (b1 - b2) is n/65536 exactly, as a float, and the conversion
// rounds it half to even as MixBytesFixed does; f/65536 from f's bits under the exponent of 1),
// and a gradient's MixBytes takes its four bytes in four double lanes (MixLanes, the same
// operations per byte). All the same bits (new tests: both mixes against the plain ones for
// every fraction and every byte pair, bundles with wide transitions over scattered depths in
// every form against the plain one). Sampled (one core, 10,000 atoms): the line drawing
// (DrawLinesUnshadowed<true, true> and MaskedOneColourPiece) 18.7 -> 15.9 % of the frame. Both
// ways in turn in one process (a measurement-only switch, 300 to 400 pairs of frames, the
// medians of the pairs' ratios new / old, cores 4 and 5 at once, load 8 to 12; the switch with
// nothing to switch 0.999 / 1.002): the silhouettes' pieces of one colour alone 0.980 / 0.982 /
// 0.980 / 0.982, the transitions and the silhouettes' middle pieces on top 0.988 / 0.996 /
// 0.994, all of it 0.962 / 0.970 / 0.960 / 0.967 / 0.964 / 0.970. Main's build and this one
// side by side on cores 4 and 5, swapped from run to run, medians of five (load 13 to 15):
// eight runs 0.966 to 1.039, median 0.979 (9.06 to 10.1 ms). The frame with shadows against the
// frame without (QM_BENCH_SHADOW_RATIO=24, both builds at once, then swapped): 1.802 / 1.831
// against main's 1.773 / 1.763 (only the frame without shadows changed). Jmol on the other core
// at the same time (load 12): 13.5 / 15.8 / 12.0 ms against this build's 8.96 / 9.04 / 9.05
// (0.66 / 0.57 / 0.76), and in a slow spell of Jmol's 19.2 / 22.9 against 10.1 / 11.9 ms
// (main's build 10.7 / 11.8 against 18.6 / 25.1). Then the pieces the masked loops leave (the
// walk with tests, a factor that is not a number) drawn out of line (SilhouettePieceByBranches,
// TransitionByBranches: DrawLinesMasked 10.1 -> 4.2 kB of code): 0.997 / 0.996 / 0.991 / 0.997
// / 0.990 / 0.999 (400 pairs, load 10 to 11; the ways swapped 1.002 / 1.001); side by side with
// main's build after it, ten runs 0.78 to 1.12, median 0.97. Tried and not kept (in turn in one
// process as above): the silhouettes with the float blend behind the branch on the depth test
// (0.988 / 0.989 / 0.987 / 0.989 of main's, the masks then 0.988 / 0.992 / 1.000 / 0.992 of
// it); the transitions (1.006 / 1.008 / 1.012 / 1.012) or the silhouettes' middle pieces (1.006
// / 1.010 / 1.015 / 1.008) left to the branches; the short pieces (transitions and middle
// pieces of up to three steps) unrolled, the steps past the last masked off, their loads from
// the step before (1.013 to 1.019); the pieces of one colour inline in the masked loop (1.004
// to 1.007).
//
// The wide sphere without shadows looked at again (render/bitmapfuncs32b3d_stampedwide.cpp):
// its rim's grey pixels mixed by one byte. Where every pixel of a group of eight rim pixels
// and every pixel below it has a top byte of 0, that byte is left out of the mixing, and
// where besides each colour's three low bytes are equal (greys and whites: the usual atoms'
// colours, and most of the picture below them) one byte is mixed and copied to the other two
// (MixRimBytes8; a byte's mix depends only on its two bytes and the factor). All the same
// bits (a new test mixes grey and other maps over greys in patches among other colours, in
// every form against the plain one). Both ways in turn in one process (a measurement-only
// switch, 300 to 500 pairs of frames, the medians of the pairs' ratios new / old, cores 2 and
// 3 at once, load 9 to 10; the switch doing nothing 0.998 to 1.002): the frame 0.993 / 0.989
// / 0.990 / 0.991 / 0.992 / 0.993 / 0.989 / 0.987, the spheres-only frame 0.974 / 0.981; the
// same mixing for the shadowed rim (not made here: PutRimPixels<MixRimBytes8> in
// MixRimShadowed) 0.990 / 0.992 / 0.991 / 0.995 of the frame with shadows. Main's build and
// this one side by side on cores 2 and 3, swapped from run to run, medians of five (load 9 to
// 10): eight runs 0.68 to 1.48, median 1.08 (too loaded to read). The frame with shadows
// against the frame without (QM_BENCH_SHADOW_RATIO=24, both builds at once, then swapped):
// 1.791 / 1.812 against main's 1.763 / 1.758 (only the frame without shadows changed). Jmol
// on the other core at the same time: 24.5 ms against this build's 13.4 (load 10). Where the
// sphere's time goes (sampled, one core, main's build, StampWideUnshadowed 28 % of the
// frame): its set-up 4 % of its samples, asking for its rows 7 %, the rim's column values,
// the plan and the row pointers 26 %, the rows 43 % (the first depth test's load 6 %, the
// profile's square root, conversions and products about 12 %), the rim 18 % (after its
// gathers and its scatter), the records' call 1 % (TSpanRecorder::WriteRowRuns and
// AddRowRuns, the sphere's alone, another 4 % of the frame). Measured only (wrong pictures,
// in pairs as above, 200 to 300 pairs), the frame / the spheres-only frame: without asking
// for the rows 1.031 / 1.046, asking twice 1.012 / 1.034; the plan made twice 1.044 /
// 1.073; the rows drawn twice (the second time in the cache and all drawn) 1.152 / 1.195; the
// rim left out 0.952 / 0.887, made twice 1.046 / 1.083; the sphere not drawn 0.901 / 0.085,
// only its rows asked for 0.941 / 0.157; the profile's square roots left out 0.986 / 0.957,
// those of its upper eight lanes 0.995 / 0.986; the plan's table checks left out 0.992 /
// 0.989, its row offsets' checks 0.994 / 0.987. Tried and not kept (all the same bits, in
// pairs as above): the rim's row offsets taken from the picture's stride where its rows lie
// a fixed stride apart (TRowTable::Even), without the rows' pointers and their checks, 0.996
// / 0.999 of the frame, 0.998 / 0.999 of the spheres-only frame; the map cells' divisions
// of the plan and the column values, and the profile step's, by reciprocals (measured first
// with the reciprocals' values as they come, 0.998 and 0.996 of the frame: no room for the
// checks that would keep the bits); the depth test in floats against the depth rounded up
// (a conversion toward plus infinity: a stored float lies below a depth exactly when it
// lies below the least float not below it; one compare of sixteen lanes instead of two
// conversions and two compares of eight), 1.002 / 1.001; the first two rows' depth lines
// asked for before the others, 1.002 / 1.003; the rows asked for from the middle row on,
// 1.008 / 1.015; the profile's roots rounded to float precision by integer steps on their
// bits instead of two conversions (the table's floats at every index), 1.001 / 0.997 /
// 1.001 / 1.000 of the frame, 0.994 / 0.989 of the spheres-only frame, 0.998 / 0.999 of the
// frame with shadows. Counted: of the 82,054 painted rows recorded a frame 3,079 hold more
// than one run.
//
// The fast cylinder's lighting and lay-out once more (render/bitmapfuncs32b3d_bundlelights512.cpp,
// _layout8.h). A frame lights 5,796 groups of lines (39 of four lines, 2,181 of five, 3,083
// of six, 493 of seven). Measured first (measurement only): the colours worked out as
// before but the drawing handed fixed ones, 0.995 to 1.000 of the frame's time, so the
// drawing's wait for the colours costs little now; what the lighting costs is its
// instructions (on this processor each AVX-512 step takes its pipe twice). Kept: the lower
// and upper colours of the bounded attitudes taken by four fused steps a channel from the
// surfaces' and lights' products, worked out once a bundle in lanes (TBoundTerms,
// SurfaceBounds8, DarkBounds8), less and plus a margin of 2^-46 of the terms' sizes (both
// ways' roundings take at most 12.3 x 2^-53 of them), instead of the nine products and four
// sums a channel rounded one by one (LitColours8 stays for the seldom ways, and for parts
// beyond 2^20); the specular factors' bounds over a line's range of lightsin from one bounded
// exponential, at the range's lower end, the lower bound times 1 - 1.01 shininess (lshi -
// lslo) (SpecularRangeBounds8); the lay-out step's nine finiteness tests one class test
// each (fpclass), and the end points' range tests left out (beyond 2^51 the step's
// rounding lands beyond every window). All the same bits (new tests: channels within ulps of
// the bytes' edges, which fails with the lower bound moved up by 2^-50; lines to ends at and
// beyond 2^51, infinities and no numbers, laid out from memory and by the lanes; the older
// tests fail with the range's factor left out). Both ways in turn in one process (a
// measurement-only switch, 400 pairs of frames, 200 with shadows, the medians of the pairs'
// ratios new / old, cores 8 and 9 at once, load 6 to 12): the fused colours 0.988 to 0.992
// (six runs, median 0.990) without shadows, 0.988 to 0.998 with; the lay-out's tests 0.993
// to 1.000 (six runs, median 0.996), with shadows 0.996 / 0.998; the range from one
// exponential 0.992 to 0.994 (five runs); all three against the branch's start 0.972 /
// 0.978 / 0.979 / 0.978 without shadows, 0.990 / 0.991 / 0.993 / 0.990 with. Main's build
// and this one side by side on the two cores, swapped from run to run (medians of five,
// load 9): 10.6 / 10.8 / 10.3 / 10.5 ms against 10.6 / 10.7 / 11.0 / 10.4 (within the
// swings). The frame with shadows against the frame without (QM_BENCH_SHADOW_RATIO=24,
// both builds at once, then swapped, load 6): 1.783 / 1.762 against main's 1.783 / 1.756.
// Jmol on the other core in the same minutes (load 6): this build 9.3 / 9.2 / 8.9 ms
// against Jmol's 13.7 / 16.6 / 11.7 (0.68 / 0.56 / 0.76). Tried and not kept (in turn in one
// process as above): the colours' terms worked out in scalar code with the library's fmax
// (its calls cost more than the colours saved, 1.06 to 1.07); the rows stored only where
// the drawing without shadows reads them (the ends' x and y in the silhouettes' two lanes,
// the transitions without their first end, the one-colour rows' colour factors in two
// lanes) 0.992 to 1.002 (median about 0.999); the ends read back by plain loads and a blend
// instead of masked loads 1.010 / 1.003; the colours, kinds and sides stored unmasked in
// the rows' order 1.001 / 1.005; the rows' steps and end points stored without masking the
// lanes that do not use them 1.000 to 1.004.
//
// A bond's set-up, hidden test and outline as AVX-512 code
// (render/bitmapfuncs32b3d_fastcylinders.cpp, zbuffer_u_hidden512.h, _drawn.cpp): where the
// AVX-512 forms are on, the fast cylinder is one function compiled for them
// (Fast3dCylinderWide): the capsule test's steps inline (hidden::CapsuleHiddenWide, the
// AVX-512 test moved to a header; CapsuleHidden and TDepthsBelow's constructor had been
// calls, around which the values the set-up keeps for the outline and the lines went to
// the stack and back), the bundle's set-up (DrawLineBundle) inline again, the outline's
// shapes set up by AVX-512 code that asks OutlineMasks8 at once (CylinderOutlineDrawnWide),
// and the form picked by a jump with the arguments as they came. The scalar steps use the
// wider instruction set, the same operations without contraction. All the same bits (the
// capsule and outline tests now compare these ways with the plain form too). Each step both
// ways in turn in one process (a measurement-only switch, 300 to 500 pairs of frames, the
// medians of the pairs' ratios new / old, cores 6 and 7 at once, load 6 to 12; the switch
// doing nothing 0.998 / 1.003): the test inline 0.989 / 0.986 / 0.985 / 0.987 without
// shadows, 0.993 / 1.000 with; the outline 0.989 to 1.000 (nine runs, median 0.993) without,
// 0.991 to 1.014 (ten runs, median 0.998) with; the bundle's set-up inline 0.992 / 0.996 /
// 0.997 / 0.994 without, 0.995 / 0.996 / 0.996 / 0.996 with; the jump 0.992 / 1.003 / 0.994
// / 0.991 and 0.996 / 0.995 / 0.999 / 0.996. All four against main's path for the bond (the
// other form in the same binary): 0.983 / 0.966 / 0.978 / 0.978 / 0.977 / 0.977 without
// shadows (median 0.977), 0.984 / 0.985 / 0.991 / 0.988 / 0.986 / 0.985 with (median
// 0.9855). Sampled (one core, without shadows, load 5, 9.1 ms a frame): Fast3dCylinderWide
// 9.8 % (main's PutCountedFast3dCylinder, CapsuleHidden and the bundle's set-up together,
// whose samples still sit most on the loops asking for the rows and on the end of the
// axis' chain of divisions), CapsuleRowsHidden16 5.3 %, OutlineMasks8 3.2 %,
// CylinderOutlineDrawnWide 2.5 %. Main's build and this one in turn on core 7, medians of
// five (load 6 to 8): 10.3 / 10.9 / 12.0 / 11.5 / 12.2 / 14.3 ms against 10.2 / 10.4 / 11.2
// / 14.1 / 12.9 / 10.3 (within the swings). The frame with shadows against the frame
// without (QM_BENCH_SHADOW_RATIO=24, both builds at once, swapped, load 5): 1.789 / 1.806
// against main's 1.779 / 1.769 (the frame without shadows gained more). Jmol on the other
// core (load 6): 17.6 and 16.7 ms against this build's 10.1 to 11.2 (0.58 to 0.64; main's
// 10.1 to 10.6 in the same minutes). Tried and not kept (in pairs as above): the capsule
// rows' test (CapsuleRowsHidden16) forced inline as well, 0.998 / 0.999 / 0.999 / 0.998
// without shadows, 1.002 / 1.001 / 1.001 / 1.002 with; the outline flattened into one
// AVX-512 function with its recorder (16 kB of code), 0.998 / 0.992 without shadows, 0.995
// / 0.996 with, no better than the outline calling OutlineMasks8. Weighed and not built:
// the hidden test's rows cut to the parts outside the bond's two atoms' discs where those
// spheres' own depths lie nearer than the bond (a stored depth there is no farther than the
// sphere's, whatever was drawn after it): the block's bonds run mostly along the rows, so
// every row of the test keeps its middle columns and the test's wait for its rows stays,
// and the test would need each atom's sphere, whether it was drawn before the bond in this
// band, and its depths as every sphere form writes them.
//
// The shadow pass on one core again (render/withshadows.cpp, drawmol_frame.cpp): a
// cylinder's band takes the half width across its axis (a square root and two divisions)
// and a sphere's disc its rounded depth (the library's nearbyint, a call) from the
// placement, which works them out as it takes the casts (CylinderBandHalfWidth,
// SphereDiscDepth; the pass draws them by PutCylinderBandShadow and PutSphereDiscShadow),
// so that they no longer head each figure's chain of dependent steps in the pass; a cast
// holds eight values, what it is moved to a list of bytes; and a disc row of 8 to 16
// cells is filled by two 16-byte stores without a loop (FillCells). All the same bits
// (new tests set each way against the whole writers). Sampled first (the pass alone,
// main's build): the bands' samples spread over their set-up, with a tenth of FlushRows16's
// on the compare waiting for its first division, the discs' on their roots and their fill
// loop. Both ways in turn in one process (a measurement-only switch, 60 blocks, cores 14
// and 15, load 9 to 11, the medians of the blocks' ratios new / old): the half width 0.949
// to 0.977 of the pass's time, the fill 0.977 / 0.980, the depth 0.984 to 0.995; the frame
// with shadows within its noise (0.98 to 1.02). Main's build and this one at the same time
// on cores 14 and 15, swapped from run to run (load 6): the pass alone 2.92 -> 2.81 ms
// (six runs, ratios 0.933 to 0.968, median 0.961); the frame with shadows against the frame
// without (QM_BENCH_SHADOW_RATIO=24) 1.731 to 1.772 (median 1.762) against main's 1.751 to
// 1.789 (median 1.772): the goal of 1.5 is not met. Tried and not kept (the same switch):
// the rows of many figures gathered and worked out together, then written in the figures'
// order (TShadowCastWriter: a disc's rows with their cells, the bands' rows four at a time
// in lanes whatever band they came from), the pass 1.18 to 1.27 of its time, with the
// discs' rows asked for as lines to be written 1.26 to 1.29; a band's four fragments
// worked out row by row in lanes (one step a row of every fragment, no gathering) and
// written from them, 1.02 / 1.03 (with the kept fill on its side too); the gathered rows read by single loads (a vector load
// of four values stored one by one waits for them to reach the cache), 1.016 / 1.019; a
// disc's rows of up to 16 cells by two AVX-512 stores through masks of up to eight cells,
// 1.011 / 1.049; its rows below 8 cells by seven single stores without a branch on the
// width, 1.008 / 1.019; the casts asked for 16 or 4 figures ahead instead of 8, 1.000 to
// 1.015 and 0.995 / 1.000; the per-row multiplication for the cells left of the map only
// where a row starts left of it, within 0.5 %; a disc row's columns from a root in single
// precision where they surely equal the exact root's (the ends farther from a whole
// number than the root's error, else the exact root), 1.054 / 1.059: the roots are not
// what the discs wait on.
//
// The shadow map on a huge page of its own (MakeOnHugePages and THugeUnique in
// render/hugepagealloc.h; the map was a heap block of 2,000,000 bytes on 489 ordinary
// pages, which the casters and the shadowed figures reach all over). The same bits. In turn
// in one process against the same mapping left on ordinary pages (a measurement-only switch
// swapping the two maps between blocks of settled frames, 100 to 200 blocks, 10,000 atoms,
// one core, cores 0 and 1 at once, load 7 to 9): the frame with shadows 0.9959 / 0.9956 /
// 1.0027 / 0.9960 / 0.9982 / 0.9931 / 0.9924 / 0.9970 (median 0.996); 100,000 atoms 0.985 /
// 0.998. Where glibc's tunable's gain came from (GLIBC_TUNABLES=glibc.malloc.hugetlb=1
// against none, main's build, side by side on cores 0 and 1, swapped, nine repetitions,
// load 7 to 10): the fastest repetitions' ratios 0.965 to 1.023 without shadows (median
// 0.986), 0.972 to 0.992 with (median 0.981); sampled both at once, with shadows the map's
// writers and readers (FlushRows16, PlanRows<true>, PrefetchShadowBand and
// PrefetchShadowDisc) lost 0.7 % of the frame's samples and the walks over the figure
// objects (the projection, RecountShadKoords) about 0.3 %; without shadows no function
// moved beyond the spread of two such pairs. Side by side with main's build
// (QM_BENCH_SHADOW_RATIO=24, both at once, swapped, load 6 to 9): the frame with shadows
// against the frame without 1.755 to 1.795 (median 1.778) against main's 1.746 to 1.794
// (median 1.766), within the machine's swings. Tried and not kept (in turn in one process
// as above): the figure objects on 2 MB pages (T3dfigure's own operator new and delete from
// blocks of one huge page, every figure still made and owned one by one; two copies of the
// scene, one from the blocks and one from the heap, swapped between blocks of frames):
// without shadows 1.0022 / 0.9967 / 1.0000 / 1.0012, swapped (heap / blocks) 1.0071 /
// 1.0018 / 0.9989 / 1.0071, with shadows 1.0037 / 1.0029 / 0.9965 / 1.0064, swapped 1.0050
// / 1.0047 / 0.9996 / 1.0062: no gain; each object on cache lines of its own (strides of 64
// bytes), without / with shadows 1.0025 / 0.9942, swapped 0.9953 / 0.9985; 100,000 atoms
// without shadows about 0.99 (three pairs, within the swings). The shadow casts and the
// placements' kept values (1.4 MB each) on huge pages: 0.9918 / 0.9920 / 0.9986 / 0.9975 /
// 0.9992 / 1.0018 of the frame with shadows (about 0.2 %), without shadows 1.0014 / 0.9955.
// The big blocks' starts staggered in their first huge page, so that the picture's, the
// depth buffer's and the identity buffer's pixels fall in other cache sets: each block 320
// bytes after the last 0.995 / 0.995 / 0.999 / 1.001 without shadows, 0.993 / 0.997 with
// (the offsets then depend on the order of the mappings); the depth buffer alone 512 or
// 2048 bytes in 0.997 to 1.004. PREFETCHW: of the library's PrefetchForWrite calls only the
// wide sphere's and the bond's lie in AVX-512 code (the first compiled with prfchw, the
// second measured without gain before); the others are in the plain forms (PutSphereMap's
// rows, the shadow placement's written lines), in the AVX2 sphere in lanes (StampLanes,
// absent from these frames' profiles: the wide sphere takes the atoms) and in the span
// erase's fill one span at a time (EraseOneByOne, taken only by frames on several threads),
// so none was changed. The tunable on all cores (main's build, in turn, load 14, the
// machine's other cores busy): 6.6 / 7.3 / 6.9 ms with shadows against 7.4 / 7.1 / 9.1, no
// reading possible.
//
// The fast cylinder's shadowed lines through masks again (render/bitmapfuncs32b3d_linebundle.cpp):
// on an even target with a map in the AVX-512 forms the shadowed bundle is drawn by
// DrawLinesShadowedMasked, whose silhouettes' pieces store through their depth tests' masks
// (MaskedShadowedPieceSteps) as the pieces of one colour did: each step's shadow answer worked
// out, drawn or not, picks the lit or the shadow pair by masks (the pair's MixBytes by MixLanes
// where it is a gradient, else its first colour; a loop for neither pair a gradient, one for
// both, one that picks at every step), the colour then blended by BlendFixed; StepsOnShadowMap
// leaves out the bounds test. All the same bits (a new test: wide transitions with shadows over
// scattered depths and tied or far-off cells, every form against the plain one). Frames with
// shadows in pairs, both ways in turn in one process (a measurement-only switch, 300 to 400
// pairs, the medians of the pairs' ratios new / old, cores 4 and 5 at once, one of them with the
// switch's sides swapped, load 7 to 9; the switch with nothing to switch 1.0005 / 1.0022):
// 0.9951 / 0.9967 / 0.9966 / 0.9956 / 0.9944 / 0.9936. Against /work/ref/s12/bench_start
// (before this round's merges) side by side, swapped (QM_BENCH_SHADOW_RATIO=24, load 15 to 19):
// with shadows 18.6 / 17.1 / 18.8 / 18.0 / 18.2 / 17.8 and 20.4 / 19.5 / 17.8 / 18.1 / 16.4 /
// 16.0 ms against 18.1 / 16.9 / 16.9 / 19.4 / 17.4 / 19.6 and 18.1 / 17.2 / 19.9 / 17.4 / 16.9
// / 20.6, within the swings; the ratio 1.77 to 1.93 against 1.74 to 1.79 (the frame without
// shadows is this round's faster one). Tried and not kept (in turn as above): one loop for
// every silhouette's piece and transition (MixLanes at every step, the pair picked after)
// 1.015 / 1.011; the transitions through the same masks, out of line 1.008 / 1.002, inline in
// the masked loop 1.001 / 0.996 where the silhouettes alone gave 0.997 / 0.999 in the same
// minutes (their steps are few a piece, the set-up counts); the silhouettes' masked pieces
// out of line, called from the loop with branches, 0.996 / 0.995 / 0.996 / 0.995 (only their
// pieces of one colour masked there, the gradients by branches: 1.000 / 1.000); in the masked
// loop the silhouettes' pieces of one colour by their branches 1.011 to 1.014.
//
// The shadow pass on the worker threads draws from the casts too (render/shadowcasts.h,
// which now holds TShadowCast, TakeShadowCast and DrawShadowCast for both passes): each
// figure's cast is taken in the placement round while the figure is in the cache, the
// bands' lists hold the figures' places (their casts') instead of the objects, and every
// band draws its figures from their casts, clipped to its rows as before, so that a disc's
// rounded depth and a band's half width are worked out once and not in every band the
// shadow reaches (and a figure that casts nothing is in no band's list). The pool sizes
// itself by the machine's core count (std::thread::hardware_concurrency, 16 here), not by
// the process's affinity: measured with taskset -c 6-13, both ways in turn in one process
// (a measurement-only switch, 30 blocks of five frames and nine passes alone, wall clock,
// three runs each, load 6 to 19, the medians of the blocks' ratios new / old): 10,000
// atoms, 8 bands (QM_BENCH_BANDS=8), the pass alone 0.975 to 0.981, the frame with
// shadows within its noise (0.995 to 1.034); the default 32 bands, the pass 0.958 to
// 0.981, the frame 0.976 to 1.003; 100,000 atoms, 8 bands, the pass 0.931 to 0.960, the
// frame 0.939 to 0.980; 32 bands, the pass 0.905 to 0.913 (16.0 against 17.7 ms), the frame
// 0.920 to 0.960. Main's build before the round and this one in turn (three runs, the
// frames with shadows on all cores) within their noise. Tried and not kept: the figure
// objects asked for eight figures ahead in the placement round, the pass 1.000 / 1.001 at
// 10,000 atoms and 0.964 to 0.988 at 100,000, the frame within its noise.
//
// This round as a whole (the bundle's transitions and silhouettes stored through their
// depth tests' masks, with the float blend, and the shadowed silhouettes likewise; the
// shadowed pieces' even forms and inline end-point test; the bond's set-up, hidden test and
// outline as AVX-512 code; the bundle lighting's fused colour bounds, the range's single
// exponential and the lay-out's class tests; the wide sphere's grey rim pixels by one byte,
// with and without shadows; the shadow pass's half widths and disc depths from the
// placement, also in bands, and its disc rows' fill; the shadow map on a huge page), against
// the build of the round's start, 10,000 atoms, one core. Both builds in turn on four cores
// at once, the fastest of nine repetitions, three rounds (load 4): 9.08 ms against 9.65
// (medians, 0.94) without shadows, 15.75 against 16.15 (0.975) with. Side by side, swapped
// from run to run, four pairs of cores at once, sixteen runs (load 5): the fastest
// repetitions' ratios this / start 0.846 to 1.011 (median 0.948) without shadows, 0.872 to
// 1.279 (median 0.957) with. Each change had measured 0.96 to 0.995 in turn in one
// process; together they give less than their product: the frame waits on memory where the
// instructions they save had run. The frame with shadows against the frame without
// (QM_BENCH_SHADOW_RATIO=24, both builds in turn on four cores, two rounds, load 4): 1.755
// to 1.812 (median 1.79) against the start's 1.759 to 1.806 (1.78): the goal of 1.5 is not
// met. Jmol on a third core at the same time as both builds, eight runs in a quiet hour
// (load 4 falling to 1.8; Jmol 13.0 to 16.5 ms, its fastest spell yet): this build 8.75 to
// 11.6 ms, ratios 0.54 to 0.77 (median 0.63); the start's build 0.58 to 0.90 (median 0.68).
// All cores, both builds in turn, the median of three rounds' fastest of five repetitions
// (load 4 rising to 11): 10,000 atoms 2.06 ms without shadows against the start's 2.12, 3.64
// with against 3.64; 100,000 atoms 11.84 against 11.89, with shadows 18.57 against 19.27.
// The 103,823-atom block turned in the window (View > FPS benchmark, under Xvfb, load 8):
// draw time 6.52 to 6.73 ms, 130 to 134 frames a second.
//
// The wide sphere's rows decided from the shadow map's block bounds (render/shadowsummary.h,
// render/bitmapfuncs32b3d_stampedwide.cpp): looked at and nothing kept. Each row's box of the
// cells its pixels' shadow points can round to (the covered pixels' direct points over the
// row's columns and depth offsets, the rim pixels' points too, widened by 2^-30 of the values'
// sizes and 2^-20 besides) and the bounds on the cells' values that put them all in shadow or
// all in light, worked out with the rows' margins eight rows at a time; the box's blocks read
// by lane masks, sixteen blocks of up to four block rows; a row in shadow reading the in-shadow
// map from the start without the test, a lit row without the test, and the rim pixels of a
// decided row without their cells. All the same bits (the render tests and the frame hashes
// with QM_FRAME_HASHES_LARGE=1 passed, new tests included). Counted (10,000 atoms, one core, a
// frame with shadows): of 66,000 rows with a drawn covered pixel 22,960 (35 %) decided in
// shadow and 1,089 (1.6 %) lit, where 66 % and 15 % are (a lit point's cell is its own surface,
// and a block's least cell lies nearer the light); by groups of eight rows 22,196 and 219. Of
// the rows decided in shadow 96.5 % (by groups 99.8 %) belong to the 3,611 of the 8,493 drawing
// spheres whose every drawn row was decided so: the bounds decide whole spheres, a row of a
// sphere partly in shadow hardly ever (the map's own cells over the boxes, tried before,
// decided 38 % of the drawn groups and 43 % by rows: the 4 x 4 blocks lose little, the boxes
// themselves the rest). Both ways in turn in one process (a measurement-only switch, 40 or 80
// blocks, cores 4 and 5 at once, load 1.5 to 6, the blocks' median ratio new / old, the frame
// with shadows): per row 1.041 / 1.052 / 1.050 / 1.051; by groups of eight rows 1.021 / 1.027 /
// 1.009 / 1.022. What the decisions save, against the same work with the decisions thrown away:
// 0.964 / 0.967 / 0.973 (their use by the rim pixels, first written with a branch, 1.012 of its
// own); what they cost: the boxes 1.017, the blocks' reads by groups 1.019 / 1.021 with every
// read sent to one block row in the cache (the instructions alone; per row 1.026 from a loop of
// their own, 1.053 inline in the rows' loop, whose values they crowded) and 1.007 more from the
// blocks' misses. The summary's entries asked for with the disc's cells (PrefetchShadowDisc):
// 0.988 per row, 1.015 by groups. The spheres' shadow cells asked for ahead still pay with the
// groups decided: without them the frame took 1.066 of its time.
//
// The fast cylinder's shadowed bundles told wholly lit or wholly in shadow from the shadow
// map's block bounds (render/shadowsummary.h) and drawn without their shadow tests: nothing
// kept. The bounds were exact: a walk's shadow points move one way along a piece whose sums
// stay in the 64-bit range, so its first and last step bound every step's cell and z in the
// walk's own integers; the end points' shadow points, worked out in doubles, were bounded
// with a margin (relative 1e-9 and 1e-6), first from the corners of the box of the ends'
// picture points and depths, then point by point in AVX-512 lanes. Counted (10,000 atoms,
// one core, a frame): 5,796 shadowed bundles (602,100 walked steps); 2,102 of them (196,150
// steps) wholly in shadow, none wholly lit, 3,694 mixed. The box of a bundle's walks is 15.4
// x 7.5 cells on average (17.0 x 14.9 with its end points' box); the blocks reach little
// past it: the same box's cells read one by one decide 2,212 bundles, every walked step's
// own answer 3,129 (all in shadow): the box, not the blocks, loses the rest. Both ways in
// turn in one process (a measurement-only switch, 300 pairs of frames, the median of the
// pairs' ratios decided / not, cores 6 and 7 at once, load 2.4 to 6), the frame with
// shadows: the end points decided too, bounds one piece at a time, 1.056 to 1.058; the
// bounds in AVX-512 lanes 1.027 to 1.033, the ends point by point 1.033 to 1.048; the ends
// left to their tests (only the steps decided) and one step's block tried first (a step
// between its block's least and greatest tells the bundle mixed: 1,356 of the 3,694; with a
// second step 2,284) 1.015 to 1.026; the summary's lines asked for from the axis' shadow
// points after the hidden test 1.023 to 1.028. The decision made and its answer not used
// 1.037: the decided drawing buys about 1.1 % of the frame (the decided bundles lie behind
// others, most of their steps fail the depth test and keep its cost: their lines 5.2 -> 3.6
// % of the samples), the decision costs 2.5 to 3.7 %, most of it the summary's lines read
// for each bundle waiting for memory (BlockBounds 1.1 to 2.0 % of the samples with and
// without the ahead requests, the bounds' lanes 0.8 to 1.3 %). Even a free decision of
// every bundle whose steps all agree would buy less than 2 % of the frame with shadows.
//
// Whole spheres decided from the shadow map's block bounds
// (render/bitmapfuncs32b3d_wholeshadow.cpp, called at the wide shadowed sphere's entry):
// the shadow points of every pixel a sphere can draw are bounded through the drawing's own
// point formula (its box of columns and rows, depth offsets between 0 and -zr, widened by
// 1e-9 of the terms' sizes and 1e-6) and so are the cells they round to; where every point
// lies deeper than the greatest bound of those cells the sphere is drawn by the form
// without shadows from the in-shadow map, where none can lie deeper than the least from the
// lit one. All the same bits (new tests: spheres over maps that put them wholly in shadow,
// wholly lit and one unit from the bounds' edges, every form against the plain one). 10,000
// atoms, one core: of 10,646 spheres that reach the test a frame, 4,877 are decided in
// shadow and none lit; the cells themselves instead of the blocks' bounds would decide
// 4,881, blocks of 8 x 8 cells 4,862. Both ways in turn in one process (a measurement-only
// switch, 100 blocks, cores 2 and 3 at once, load 4): the frame with shadows 0.987 to 0.993
// (six runs, median 0.989). The decision's own share, taken without using its answer: 1.029
// to 1.037 of the frame (four runs), 1.012 / 1.013 with the bounds' reads left out: each
// sphere's first read of the summary misses the cache, and the time saved by the decided
// spheres (mostly behind others: counted before, a quarter of the pixels) is about 0.045 of
// the frame. Main's build with the block bounds (before this round's other merges) and this
// one side by side, swapped (QM_BENCH_SHADOW_RATIO=24, load 2 to 4): the frame with shadows
// against the frame without 1.770 to 1.848 (median 1.79) against main's 1.775 to 1.868
// (median 1.84). Tried and not kept (in turn as above): the summary's lines asked for with
// the figure's shadow cells two figures ahead (both bounds, the ends of each block row)
// 1.003 / 1.001 against the decision without, the greatest bounds only, the decision with
// them against neither 1.006 / 1.006 / 1.007 / 0.998, three figures ahead 1.004 / 0.994,
// six 1.040 / 1.037; the greatest bounds' lines asked for by PrefetchShadowDisc with the
// disc's cells, against the decision without, 0.996 / 1.008 / 0.988 / 1.012 (load 2); the
// decision taken two figures ahead, kept for the draw and the shadow cells of a decided
// sphere not asked for, against neither 1.014 / 0.985 and 1.012 / 1.006; the bounds in
// scalar code (its divisions and roundings once a sphere, the library's cell bounds) 1.001
// / 0.996.
//
// The shadow map's block bounds in blocks of 8 x 8 cells (render/shadowsummary.cpp): each
// of the two arrays 32 kB instead of the 4 x 4 blocks' 128 kB, which the frame's other
// traffic had pushed out of the second-level cache between two spheres' reads (the blocks
// lose almost nothing: 4,862 spheres decided against 4,881 from the cells themselves).
// Taking the summary reads the 2 MB map and writes 64 kB (SummarizeRowWide 0.7 % of the
// frame's samples). The block bounds with the whole spheres' decision against neither (the
// summary left out, so that no sphere is decided; both ways in turn in one process, a
// measurement-only switch, 80 blocks, cores 9 and 13 at once, load 1.8 to 3.8, the blocks'
// median ratio): 0.997 / 0.996 / 0.975 / 0.981 / 0.982 / 1.002 / 0.992 / 0.992 / 0.992 /
// 1.007 (median 0.992). Sampled: the decision 2.7 % of the frame with shadows, a fifth of it
// on the first read of the greatest bounds, which still waits for the second-level cache.
//
// The block bounds on all cores (render/drawmol_shadowpass.cpp): the bands of the shadow
// pass begin on the summary's block rows, and each band takes the bounds of its own rows as
// soon as it is drawn, while its cells are still in its thread's caches, instead of a round
// of jobs over the whole map after the pass. Both ways in turn in one process (the summary
// and so the whole spheres' decision left out, a measurement-only switch, wall-clock
// frames, all cores, load 11): 10,000 atoms, the summary after the pass 1.025 / 1.012 /
// 1.035 against neither, in the bands 0.983 / 0.996 / 0.993 / 1.018 / 1.019 / 0.989 / 1.058;
// 100,000 atoms 0.993 / 0.992 / 0.995 and 0.968 / 1.013 / 0.961.
//
// This round as a whole (the shadow map's block bounds and the whole spheres decided from
// them), against the start's build (d15e006). The frame with shadows against the frame
// without (QM_BENCH_SHADOW_RATIO=24, both builds at once on cores 8 and 9 or 10 and 11,
// swapped, load 2 to 7): this build 1.662 to 1.835 (eighteen runs, median 1.734), the
// start's 1.736 to 1.814 (twenty runs, median 1.773): the goal of 1.5 is not met. Jmol on a
// third core in the same runs (eleven, load 1.5 to 4): Jmol 14.8 to 31.7 ms, this build
// 10.6 to 14.7 ms without shadows (the frame without shadows has the same code as the
// start's), ratios 0.44 to 0.73, median 0.61 (0.72 where Jmol drew at its fastest). All
// cores the machine swung too far for a figure (10,000 atoms 2.3 to 5.0 ms without shadows
// for the same build within minutes); the in-process figures above stand for it. The
// 103,823-atom block turned in the window (View > FPS benchmark, under Xvfb): draw time
// 8.4 to 9.2 ms, 97 to 105 frames a second.
//
// The molecule is a block of atoms 1.5 angstrom apart, carbon and hydrogen alternating,
// chains along x joined at one end (about one bond per atom), seen obliquely and fitted
// to the picture as the program's camera set-up would. Every frame draws the unchanged
// scene again, as a redraw during rotation does.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <numbers>
#include <vector>

#include "render/bitmapfuncs32b3d.h"
#include "render/bitmapfuncs32b3d_lights.h"
#include "render/drawmol.h"
#include "render/framebands.h"
#include "render/hugepagealloc.h"
#include "render/rastersimd.h"
#include "render/withshadows.h"
#include "support/block_scene.h"

namespace {

using namespace qm;

constexpr int Width = 1280;
constexpr int Height = 960;

using TStyle = test::TBlockStyle;

// The block of about atomscount atoms in a Width x Height picture.
void BuildScene(int atomscount, const TStyle& carbon, const TStyle& hydrogen) {
    ImageWidth = Width;
    ImageHeight = Height;
    test::BuildBlockScene(atomscount, carbon, hydrogen, Height);
}

void HideAllFigures() {
    for (std::int32_t i = 0; i < numberoffigures; ++i) {
        T3dfigure* f = scene[static_cast<std::size_t>(i)].get();
        if (f->Kind() == TFigureKind::Sphere) static_cast<TSphere*>(f)->FHideFrame = true;
        if (f->Kind() == TFigureKind::Cylinder) static_cast<TCylinder*>(f)->FHideFrame = true;
    }
}

void HideBonds() {
    for (std::int32_t i = 0; i < numberoffigures; ++i) {
        T3dfigure* f = scene[static_cast<std::size_t>(i)].get();
        if (f->Kind() == TFigureKind::Cylinder) static_cast<TCylinder*>(f)->FHideFrame = true;
    }
}

double ClockMs(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

double ThreadMs() { return ClockMs(CLOCK_THREAD_CPUTIME_ID); }

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

// One frame to settle, then the median of four frames timed on the thread's CPU clock.
double SettledFrameMs() {
    DrawImageScene(false);
    std::vector<double> t;
    for (int f = 0; f < 4; ++f) {
        const double t0 = ThreadMs();
        DrawImageScene(false);
        t.push_back(ThreadMs() - t0);
    }
    return Median(t);
}

// The frame with shadows against the frame without, blocks of each in turn (see the
// notes above); leaves shadows on.
void PrintShadowRatio(int blocks) {
    std::vector<double> with, without, ratios;
    for (int b = 0; b < blocks; ++b) {
        double median[2] = {0.0, 0.0};
        for (int k = 0; k < 2; ++k) {
            const int shadows = (b + k) % 2;
            SceneScheme.drawshadows = shadows != 0;
            median[shadows] = SettledFrameMs();
        }
        without.push_back(median[0]);
        with.push_back(median[1]);
        ratios.push_back(median[1] / median[0]);
    }
    SceneScheme.drawshadows = true;
    std::fprintf(stderr, "shadow ratio, %d blocks: without %.2f ms, with %.2f ms, median of the blocks' ratios %.3f\n",
                 blocks, Median(without), Median(with), Median(ratios));
}

// The shadow pass alone (PrepareShadows again after a frame: the placements, the order and
// the map), blocks of twenty passes timed on the thread's CPU clock; prints the median of
// the blocks' mean ms a pass.
void PrintShadowPass(int blocks) {
    std::vector<double> ms;
    for (int b = 0; b < blocks; ++b) {
        const double t0 = ThreadMs();
        for (int k = 0; k < 20; ++k) PrepareShadows();
        ms.push_back((ThreadMs() - t0) / 20.0);
    }
    std::fprintf(stderr, "shadow pass, %d blocks: %.3f ms a pass\n", blocks, Median(ms));
}

// The same frame drawn with the AVX-512, the AVX2 and the plain forms of the rasterisers,
// blocks of each in turn (one frame to settle, then four timed on the thread's CPU
// clock; the order turns from block to block), so that every form sees the same state of
// the machine; prints the medians and the medians of the blocks' ratios. Leaves every
// form on.
void PrintFormsRatio(int blocks) {
    constexpr int Forms = 3;
    const char* const names[Forms] = {"AVX-512", "AVX2", "plain"};
    std::vector<double> ms[Forms], ratios[Forms];
    for (int b = 0; b < blocks; ++b) {
        double median[Forms] = {};
        for (int k = 0; k < Forms; ++k) {
            const int form = (b + k) % Forms;
            raster::AllowAvx2(form != 2);
            raster::AllowAvx512(form == 0);
            median[form] = SettledFrameMs();
        }
        for (int form = 0; form < Forms; ++form) {
            ms[form].push_back(median[form]);
            ratios[form].push_back(median[form] / median[1]);
        }
    }
    raster::AllowAvx2(true);
    raster::AllowAvx512(true);
    for (int form = 0; form < Forms; ++form)
        std::fprintf(stderr, "%s forms, %d blocks: %.2f ms, median of the blocks' ratios to AVX2 %.3f\n", names[form],
                     blocks, Median(ms[form]), Median(ratios[form]));
}

// The frame drawn with each band count of a list in turn (blocks of one settling frame
// and five timed; the order turns from block to block), so that every count sees the same
// state of the machine: per count the median wall time and the median CPU time of the
// whole process (every thread, spinning included) a frame. Leaves FrameBands as it was.
void PrintBandsRatio(const char* list, int blocks) {
    std::vector<int> counts;
    for (const char* c = list; *c != '\0';) {
        char* end = nullptr;
        const long n = std::strtol(c, &end, 10);
        if (end == c) break;
        counts.push_back(static_cast<int>(n));
        c = *end == ',' ? end + 1 : end;
    }
    if (counts.empty()) return;
    const int saved = FrameBands;
    const std::size_t k = counts.size();
    std::vector<std::vector<double>> wall(k), cpu(k);
    for (int b = 0; b < blocks; ++b)
        for (std::size_t j = 0; j < k; ++j) {
            const std::size_t at = (static_cast<std::size_t>(b) + j) % k;
            FrameBands = counts[at];
            DrawImageScene(false);
            for (int f = 0; f < 5; ++f) {
                const double w0 = ClockMs(CLOCK_MONOTONIC);
                const double c0 = ClockMs(CLOCK_PROCESS_CPUTIME_ID);
                DrawImageScene(false);
                cpu[at].push_back(ClockMs(CLOCK_PROCESS_CPUTIME_ID) - c0);
                wall[at].push_back(ClockMs(CLOCK_MONOTONIC) - w0);
            }
        }
    FrameBands = saved;
    for (std::size_t j = 0; j < k; ++j)
        std::fprintf(stderr, "bands %d, %d blocks: wall %.2f ms, cpu %.2f ms a frame\n", counts[j], blocks,
                     Median(wall[j]), Median(cpu[j]));
}

void BM_SceneFrame(benchmark::State& state) {
    const int atoms = static_cast<int>(state.range(0));
    SceneScheme = TSceneScheme{};
    SceneScheme.drawshadows = state.range(1) != 0;
    // One core: every band on the calling thread; all cores: one band per core.
    FrameBands = state.range(2) == 1 ? 1 : 0;
    if (const char* b = std::getenv("QM_BENCH_BANDS"); b != nullptr && state.range(2) != 1) FrameBands = std::atoi(b);
    // QM_BENCH_PLAIN=1: the plain forms of the rasterisers only (no AVX2 lanes).
    const char* plain = std::getenv("QM_BENCH_PLAIN");
    raster::AllowAvx2(plain == nullptr || std::strcmp(plain, "1") != 0);
    // QM_BENCH_NO512=1: the AVX2 forms where AVX-512 forms exist too.
    const char* no512 = std::getenv("QM_BENCH_NO512");
    raster::AllowAvx512(no512 == nullptr || std::strcmp(no512, "1") != 0);
    // QM_BENCH_NO_HUGE=1: the frame's big buffers on ordinary pages (set before the first
    // frame allocates them).
    const char* nohuge = std::getenv("QM_BENCH_NO_HUGE");
    hugepages::SetMarked(nohuge == nullptr || std::strcmp(nohuge, "1") != 0);
    const TStyle carbon(0x909090, 0.35);
    const TStyle hydrogen(0xE8E8E8, 0.25);
    BuildScene(atoms, carbon, hydrogen);
    if (state.range(3) != 0) HideAllFigures();
    // QM_BENCH_SPHERES_ONLY=1: the bonds hidden, which leaves the spheres' share of a frame.
    if (const char* v = std::getenv("QM_BENCH_SPHERES_ONLY"); v != nullptr && std::strcmp(v, "1") == 0) HideBonds();
    DrawImageScene(false);  // first frame: buffers allocated
    if (const char* r = std::getenv("QM_BENCH_SHADOW_RATIO"); r != nullptr && state.range(1) != 0)
        PrintShadowRatio(std::atoi(r));
    if (const char* r = std::getenv("QM_BENCH_SHADOW_PASS"); r != nullptr && state.range(1) != 0) {
        PrintShadowPass(std::atoi(r));
        DrawImageScene(false);
    }
    if (const char* r = std::getenv("QM_BENCH_FORMS_RATIO"); r != nullptr) PrintFormsRatio(std::atoi(r));
    // QM_BENCH_BANDS_RATIO=16,32,48 (all cores only): those band counts in turn.
    if (const char* r = std::getenv("QM_BENCH_BANDS_RATIO"); r != nullptr && state.range(2) != 1)
        PrintBandsRatio(r, 20);
    for (auto _ : state) {
        DrawImageScene(false);
        benchmark::ClobberMemory();
    }
    state.counters["figures"] = numberoffigures;
    state.counters["shown"] = numberofshown;
    state.counters["bands"] = LastShownBands;
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    ClearScene();
    ShadowBuffering = false;
    AllocShadows();
    FrameBands = 0;
}

// cores: 1 one core, 0 all cores of the machine.
BENCHMARK(BM_SceneFrame)
    ->ArgNames({"atoms", "shadows", "cores", "hidden"})
    ->ArgsProduct({{1000, 10000, 100000}, {0, 1}, {1, 0}, {0}})
    ->Args({10000, 0, 1, 1})
    ->Args({100000, 0, 1, 1})
    ->Args({10000, 0, 0, 1})
    ->Args({100000, 0, 0, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
