/* Bubble sort and CRC-16 over a table, for the CPU core against shc08. */
unsigned char data[16] = {9, 3, 250, 17, 0, 128, 64, 1, 200, 33, 5, 77, 2, 180, 99, 42};
volatile unsigned int result;

static unsigned int crc16(const unsigned char *p, unsigned char n) {
    unsigned int crc = 0xFFFF;
    while (n--) {
        unsigned char i;
        crc ^= (unsigned int)(*p++) << 8;
        for (i = 0; i < 8; i++) crc = (crc & 0x8000) ? (crc << 1) ^ 0x1021 : crc << 1;
    }
    return crc;
}

void main(void) {
    unsigned char i, j, t;
    for (i = 0; i < 15; i++)
        for (j = 0; j < 15 - i; j++)
            if (data[j] > data[j + 1]) { t = data[j]; data[j] = data[j + 1]; data[j + 1] = t; }
    result = crc16(data, 16);
    result += (unsigned int)data[3] * 1000u / 7u;
    for (;;) ;
}
