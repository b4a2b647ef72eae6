function Tester.onInit ( )
	local t = this.tList ( )
	for i = 0, 9 do table.add ( t, i ) end
	math.resetRandomSeed ( 1 )
	table.shuffle ( t )
	-- a draw that rounds to 1 on a list long enough for its scale to round to the count: every
	-- element stays
	local u = this.tOther ( )
	for i = 0, 199 do table.add ( u, i ) end
	math.resetRandomSeed ( 31048880 )
	table.shuffle ( u )
	local all = { table.getRangeAt ( u, 0, 200 ) }
	local n, sum = 0, 0
	for _, v in pairs ( all ) do n = n + 1 sum = sum + v end
	test.eq ( n, 200, "200 after the shuffle" )
	test.eq ( sum, 19900, "the same 200 after the shuffle" )
	test.done ( )
end
