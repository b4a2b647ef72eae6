function Tester.onInit ( )
	local long = ""
	for i = 1, 600 do long = long .. "x" end
	log.message ( "a", 1, true, nil )
	log.warning ( )
	log.error ( "x", { }, "y" )
	log.message ( 0.1, 3, 1e20 )
	log.message ( long, 1 )
	log.message ( long )
	log.message ( long, long, long, long, long )
	log.message ( test.object ( 1 ) )
	log.message ( test.object ( 2 ), "" )
	log.message ( test.handle ( 100000 ) )
	log.warning ( application.getCurrentUser ( ) )
	test.done ( )
end
