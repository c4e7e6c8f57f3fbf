; Busy loop for measuring the simulator: a mix of arithmetic, logic, moves,
; indirect and direct accesses, DPTR and bit instructions inside three
; nested DJNZ loops, about 65 million instructions in all. It ends on the
; jump to itself at `finish`, where the measured runs put their stop point.
	.area CODE (ABS)
	.org 0x0000
start:	mov	sp,#0x60
	mov	r1,#0x40
	mov	r7,#100
outer:	mov	r6,#0
middle:	mov	r5,#0
inner:	add	a,r0
	inc	r0
	xrl	a,#0x55
	mov	@r1,a
	rlc	a
	inc	dptr
	setb	0x20
	mov	0x30,a
	cjne	a,#0x10,skip
skip:	djnz	r5,inner
	djnz	r6,middle
	djnz	r7,outer
	.org 0x0100
finish:	sjmp	finish
