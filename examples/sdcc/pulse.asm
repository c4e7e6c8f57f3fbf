; pulse: a short high pulse on P1.1, called from C as void pulse(void).
	.module pulse
	.globl	_pulse

	.area	CSEG	(CODE)
_pulse:
	setb	_P1_1_pin
	nop
	clr	_P1_1_pin
	ret

_P1_1_pin	=	0x91
