/* Blinks P1.0 from a main loop without timers: every pass adds up a few
   numbers in wait(), keeps the last four pass counts in history[] and
   toggles the led bit, which the port follows. */
#include <8051.h>

unsigned char ticks;
unsigned int total;
unsigned char history[4];
__bit led;

void pulse(void);

unsigned int wait(unsigned char count)
{
  unsigned char n;
  unsigned int sum = 0;
  for (n = 0; n < count; n++)
    sum += n;
  return sum;
}

void main(void)
{
  total = 0;
  while (1) {
    ticks++;
    history[ticks & 3] = ticks;
    total += wait(ticks & 7);
    led = !led;
    P1_0 = led;
    pulse();
  }
}
