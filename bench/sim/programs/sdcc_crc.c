/* SDCC-compiled C for measuring the simulator: a CRC-16 over a buffer in
   internal RAM, a 16-bit insertion sort of a small table, and a 32-bit sum,
   repeated; ends on the jump to itself in finish(). */
#include <stdint.h>

static uint8_t buffer[48];
static uint16_t table[16];
static volatile uint16_t crcOut;
static volatile uint32_t totalOut;

static uint16_t crc16(const uint8_t *data, uint8_t length)
{
  uint16_t crc = 0xFFFF;
  while (length--) {
    uint8_t bit;
    crc ^= (uint16_t)*data++ << 8;
    for (bit = 0; bit < 8; bit++)
      crc = (crc & 0x8000) ? (crc << 1) ^ 0x1021 : crc << 1;
  }
  return crc;
}

static void sort(uint16_t *values, uint8_t count)
{
  uint8_t i, j;
  for (i = 1; i < count; i++) {
    uint16_t value = values[i];
    for (j = i; j > 0 && values[j - 1] > value; j--)
      values[j] = values[j - 1];
    values[j] = value;
  }
}

void finish(void) __naked
{
  __asm
00001$:
    sjmp 00001$
  __endasm;
}

void main(void)
{
  uint16_t round;
  uint8_t i;
  uint32_t total = 0;
  for (round = 0; round < 3000; round++) {
    for (i = 0; i < sizeof buffer; i++) buffer[i] = (uint8_t)(i * 7 + round);
    crcOut = crc16(buffer, sizeof buffer);
    for (i = 0; i < 16; i++) table[i] = (uint16_t)(crcOut ^ (i * 0x1357u));
    sort(table, 16);
    total += table[0] + table[15];
  }
  totalOut = total;
  finish();
}
