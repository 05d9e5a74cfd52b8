/* 32-bit arithmetic, signed comparisons, a switch that compiles to a jump
   table and calls through function pointers, for the CPU core against
   shc08. */
typedef long (*step_fn)(long, unsigned char) __reentrant;

static long twice(long x, unsigned char n) __reentrant { return (x << 1) + n; }
static long less(long x, unsigned char n) __reentrant { return x - (long)n * 3; }
static long swap(long x, unsigned char n) __reentrant { return ((x & 0xFFFF) << 16 | ((unsigned long)x >> 16)) ^ n; }
static long divided(long x, unsigned char n) __reentrant { return x / (long)(n | 1) + x % 7; }

static const step_fn steps[4] = {twice, less, swap, divided};
volatile long out;
volatile signed char minimum;

static signed char classify(signed char v) {
    switch (v & 7) {
        case 0: return -3;
        case 1: return v >> 2;
        case 2: return (signed char)(v * 5);
        case 3: return (signed char)~v;
        case 4: return v < -20 ? -v : v;
        case 5: return 17;
        case 6: return (signed char)(v / 3);
        default: return (signed char)(v % 5);
    }
}

void main(void) {
    long x = 123456789;
    unsigned char i;
    signed char m = 127;
    for (i = 0; i < 40; i++) {
        signed char c;
        x = steps[i & 3](x, i);
        c = classify((signed char)(x ^ i));
        if (c < m) m = c;
    }
    out = x * 31 + (unsigned long)x / 1000u;
    minimum = m;
    for (;;) ;
}
