set(BENCH_DEPS content engine_app engine_demo)
