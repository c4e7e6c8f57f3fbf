; A 16-bit checksum over 8 KB of external RAM (MOVX @DPTR, ADD/ADDC into
; R2:R3), after the RAM is filled with a pattern, 255 times over. Ends on
; the jump to itself at `finish`.
	.area CODE (ABS)
	.org 0x0000
start:	mov	sp,#0x60
	mov	r7,#255
repeat:	mov	dptr,#0x0000
	mov	r5,#0x20	; 32 pages of 256 bytes
fill:	mov	a,dpl
	xrl	a,dph
	movx	@dptr,a
	inc	dptr
	mov	a,dpl
	jnz	fill
	djnz	r5,fill
	mov	dptr,#0x0000
	mov	r2,#0
	mov	r3,#0
	mov	r5,#0x20
sum:	movx	a,@dptr
	add	a,r3
	mov	r3,a
	clr	a
	addc	a,r2
	mov	r2,a
	inc	dptr
	mov	a,dpl
	jnz	sum
	djnz	r5,sum
	djnz	r7,repeat
	.org 0x0100
finish:	sjmp	finish
