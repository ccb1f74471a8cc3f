set(BENCH_DEPS synth)
