set(BENCH_DEPS engine_app)
