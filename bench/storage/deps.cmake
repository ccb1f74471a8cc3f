set(BENCH_DEPS game_record)
